-- Rights of the collection files: the remittance and the return on the main menu, and booking a return.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Remessa de cobrança', 'Form1', 'Remessadecobranca1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Retorno de cobrança', 'Form1', 'Retornodecobranca1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Retorno de cobrança - Confirmar', 'FrmRetornoCobranca', 'Confirma') matching (formulario, controle);
