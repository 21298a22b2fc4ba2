-- Rights of the cash screen's buttons and of the movement editor's values list.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Caixa - Novo', 'FrmCaixa', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Caixa - Alterar', 'FrmCaixa', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Caixa - Excluir', 'FrmCaixa', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Caixa - Abertura', 'FrmCaixa', 'ToolButton4') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Caixa - Fechamento', 'FrmCaixa', 'ToolButton5') matching (formulario, controle);
