-- Rights of the fiscal notes list.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Notas fiscais - Novo', 'FrmNotas', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Notas fiscais - Alterar', 'FrmNotas', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Notas fiscais - Cancelar', 'FrmNotas', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Notas fiscais - Fechar', 'FrmNotas', 'Fechar1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Notas fiscais - Duplicar', 'FrmNotas', 'Duplicarnotafiscal1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Notas fiscais - Reativar', 'FrmNotas', 'Reativarcenceladas1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Notas fiscais - Reabrir', 'FrmNotas', 'Reabrir1') matching (formulario, controle);
