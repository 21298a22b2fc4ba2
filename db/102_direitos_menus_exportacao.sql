-- Right of the main window's "Exportar" submenu: running a definition from its entries.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Exportações - Exportar', 'Form1', 'Exportar1') matching (formulario, controle);
