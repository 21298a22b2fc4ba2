-- The catalogue of access kinds that the main window and the login consult.
-- Each row names a window and one of its controls; ("*", "*") grants everything.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Acesso total ao sistema', '*', '*') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Login fora do horário de expediente', 'FrmSenha', 'Button1') matching (formulario, controle);

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Caixa', 'Form1', 'Caixa3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Contas a pagar / receber', 'Form1', 'Contasapagarreceber1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Contas bancárias', 'Form1', 'Contasbancrias1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Fornecedores', 'Form1', 'Fornecedores1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - GTA', 'Form1', 'GTA1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Mensalidades', 'Form1', 'Mensalidades1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Mensalidades especiais', 'Form1', 'Mensalidadesespeciais1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Notas fiscais', 'Form1', 'Notasfiscais1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Ordens de serviços', 'Form1', 'Ordensdeservios1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Pessoas (associados)', 'Form1', 'Pessoasassociados1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Plano de contas', 'Form1', 'Planodecontas1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Protocolo', 'Form1', 'Protocolo1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Transportadoras', 'Form1', 'ransportadoras1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Usuários', 'Form1', 'Usuarios1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Cadastro - Veículos', 'Form1', 'Veculos1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Bancos', 'Form1', 'Bancos1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Tipos de dependente', 'Form1', 'iposdedependente1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Tipos de documento', 'Form1', 'iposdedocumento1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Tipos de fornecedor', 'Form1', 'iposdefornecedor1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Tipos de grupos de itens', 'Form1', 'iposdegruposdeitens1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Tipos de informação adicional (ordens de serviço)', 'Form1', 'iposdeinformaoadicionalordensdeservio1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Tipos de item (produtos)', 'Form1', 'Itens1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Tipos de nacionalidade', 'Form1', 'iposdenacionalidade1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Tipos de natureza (NF / OS)', 'Form1', 'iposdenaturezaparaordensdeservio1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Tipos de profissão', 'Form1', 'iposdeprofisso1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Tipos de protocolo', 'Form1', 'iposdeprotocolo1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Tipos de serviço', 'Form1', 'iposdeservio1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Tabelas operacionais - Tipos de valores de mensalidades', 'Form1', 'iposdevalores1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Gerar backup', 'Form1', 'Gerarbackup1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Restaurar backup', 'Form1', 'Restaurarbackup1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Manutenção da base de dados', 'Form1', 'Manutenodabasededados1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Exportações - Gerador', 'Form1', 'Geradordeexportaes1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Exportações - Grupos - Listas de grupos', 'Form1', 'Listasdegrupos1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Importações - Gerador', 'Form1', 'Gerador1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Importações - Grupos', 'Form1', 'Grupos1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Gerador de relatórios', 'Form1', 'Geradorderelatrios1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Menu principal - Ferramentas - Configurações', 'Form1', 'Setup1') matching (formulario, controle);
