-- Rights of the buttons of the banks, bank accounts, movements and suppliers registers.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Bancos - Novo', 'FrmBancos', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Bancos - Alterar', 'FrmBancos', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Bancos - Excluir', 'FrmBancos', 'ToolButton3') matching (formulario, controle);

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Contas bancárias - Novo', 'FrmContasBanco', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Contas bancárias - Alterar', 'FrmContasBanco', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Contas bancárias - Excluir', 'FrmContasBanco', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Contas bancárias - Movimento', 'FrmContasBanco', 'ToolButton4') matching (formulario, controle);

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Movimento de conta - Novo', 'FrmMovimentoConta', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Movimento de conta - Alterar', 'FrmMovimentoConta', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Movimento de conta - Cancelar', 'FrmMovimentoConta', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Movimento de conta - Reativar movimento', 'FrmMovimentoConta', 'Reativarmovimento1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Movimento de conta - Importar de arquivo OFX', 'FrmMovimentoConta', 'ImportardearquivoOFX1') matching (formulario, controle);

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Fornecedores - Novo', 'FrmFornecedores', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Fornecedores - Alterar', 'FrmFornecedores', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Fornecedores - Excluir', 'FrmFornecedores', 'ToolButton3') matching (formulario, controle);
