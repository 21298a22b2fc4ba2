-- Rights of the guide and protocol lists and of the protocol types.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('GTA - Novo', 'FrmGTA', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('GTA - Alterar', 'FrmGTA', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('GTA - Excluir', 'FrmGTA', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Protocolo - Novo', 'FrmProtocolo', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Protocolo - Alterar', 'FrmProtocolo', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Protocolo - Excluir', 'FrmProtocolo', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Protocolo - Ativar / inativar', 'FrmProtocolo', 'Ativar1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Tipos de protocolo - Novo', 'FrmTipoProtocolo', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Tipos de protocolo - Alterar', 'FrmTipoProtocolo', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Tipos de protocolo - Excluir', 'FrmTipoProtocolo', 'ToolButton3') matching (formulario, controle);
