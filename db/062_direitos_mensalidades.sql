-- Rights of the fee screen and its editor, the fee bands and the special fees.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Mensalidades - Novo', 'FrmMensalidades', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Mensalidades - Alterar / alterar data de vencimento de várias mensalidades', 'FrmMensalidades', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Mensalidades - Excluir / excluir mensalidades não pagas por data de vencimento', 'FrmMensalidades', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Cadastro de mensalidades - Conceder desconto', 'FrmCadMensalidade', 'DBEdit2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Cadastro de mensalidades - Alterar o valor', 'FrmCadMensalidade', 'DBEdit3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Valores de mensalidades - Novo', 'FrmValoresMensalidades', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Valores de mensalidades - Alterar', 'FrmValoresMensalidades', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Valores de mensalidades - Excluir', 'FrmValoresMensalidades', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Mensalidades especiais - Novo', 'FrmMensalidadesEspeciais', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Mensalidades especiais - Alterar', 'FrmMensalidadesEspeciais', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Mensalidades especiais - Excluir', 'FrmMensalidadesEspeciais', 'ToolButton3') matching (formulario, controle);
