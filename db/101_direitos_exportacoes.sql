-- Rights of the export lists and of running exports.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Importação / exportação de dados - Executar', 'Form1_Importacao_Exportacao', 'Form1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Exportações de dados - Novo', 'FrmExportacao', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Exportações de dados - Alterar', 'FrmExportacao', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Exportações de dados - Excluir', 'FrmExportacao', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Grupos de exportações - Novo', 'FrmGruposExportacao', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Grupos de exportações - Alterar', 'FrmGruposExportacao', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Grupos de exportações - Excluir', 'FrmGruposExportacao', 'ToolButton3') matching (formulario, controle);
