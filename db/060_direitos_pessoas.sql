-- Rights of the people, dependents and property windows, and of the import of the reference lists.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Pessoas - Novo', 'FrmPessoas', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Pessoas - Alterar', 'FrmPessoas', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Pessoas - Excluir', 'FrmPessoas', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Pessoas - Propriedades', 'FrmPessoas', 'ToolButton4') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Pessoas - Dependentes', 'FrmPessoas', 'ToolButton7') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Pessoas - Ferramentas - Inativar', 'FrmPessoas', 'Inativar1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Pessoas - Ferramentas - Restaurar', 'FrmPessoas', 'Restaurar1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Pessoas - Ferramentas - Créditos', 'FrmPessoas', 'Crditos1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Pessoas - Ferramentas - Alterar valor padrão de mensalidades', 'FrmPessoas', 'Alterarvalorpadrodemensalidades1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Dependentes - Novo', 'FrmDependentes', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Dependentes - Alterar', 'FrmDependentes', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Dependentes - Excluir', 'FrmDependentes', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Propriedades rurais - Novo', 'FrmPropriedades', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Propriedades rurais - Alterar', 'FrmPropriedades', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Propriedades rurais - Excluir', 'FrmPropriedades', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Importar listas de referência', 'Form1', 'Importarlistasdereferencia1') matching (formulario, controle);
