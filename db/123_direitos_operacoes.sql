-- Rights of the items, vehicles, carriers and service types lists.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Itens - Novo', 'FrmItens', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Itens - Alterar', 'FrmItens', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Itens - Excluir', 'FrmItens', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Veículos - Novo', 'FrmVeiculos', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Veículos - Alterar', 'FrmVeiculos', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Veículos - Excluir', 'FrmVeiculos', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Transportadoras - Novo', 'FrmTransportadoras', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Transportadoras - Alterar', 'FrmTransportadoras', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Transportadoras - Excluir', 'FrmTransportadoras', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Tipos de serviço - Novo', 'FrmTiposServico', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Tipos de serviço - Alterar', 'FrmTiposServico', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Tipos de serviço - Excluir', 'FrmTiposServico', 'ToolButton3') matching (formulario, controle);
