-- Rights of the users list. Cloning a user is governed by the right to add one ("ToolButton1").
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Usuários - Novo / Clonar', 'FrmUsuarios', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Usuários - Alterar', 'FrmUsuarios', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Usuários - Excluir', 'FrmUsuarios', 'ToolButton3') matching (formulario, controle);
