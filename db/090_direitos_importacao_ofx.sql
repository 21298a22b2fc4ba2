-- Importing a bank's statement books money into an account: a right of its own.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Movimento de conta - Importar de arquivo OFX', 'FrmMovimentoConta', 'ImportardearquivoOFX1') matching (formulario, controle);
