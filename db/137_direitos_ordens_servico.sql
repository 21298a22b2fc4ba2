-- Rights of the service order list and of the service line's price.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Ordens de serviço - Novo', 'FrmOrdensServico', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Ordens de serviço - Alterar', 'FrmOrdensServico', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Ordens de serviço - Excluir', 'FrmOrdensServico', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Ordens de serviço - Fechar', 'FrmOrdensServico', 'Fechar1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Ordens de serviço - Reabrir (fechadas)', 'FrmOrdensServico', 'Reabrirfechadas1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Serviços de ordens de serviço - Alterar o valor unitário', 'FrmCadServicoOS', 'DBEdit1')
  matching (formulario, controle);
