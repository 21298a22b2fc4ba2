-- Right of the dashboard's menu item.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Painel', 'Form1', 'Painelindicadores1') matching (formulario, controle);
