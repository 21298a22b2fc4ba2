-- Rights of the import lists. Running an import checks ('Form1_Importacao_Exportacao', 'Form1'), seeded
-- with the export rights; the main menu's items come with the main window.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Importações de dados - Novo', 'FrmImportacoes', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Importações de dados - Alterar', 'FrmImportacoes', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Importações de dados - Excluir', 'FrmImportacoes', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Grupos de importações - Novo', 'FrmGruposImportacao', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Grupos de importações - Alterar', 'FrmGruposImportacao', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Grupos de importações - Excluir', 'FrmGruposImportacao', 'ToolButton3') matching (formulario, controle);
