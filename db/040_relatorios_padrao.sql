-- Reports every installation starts with, and the rights of the report catalogue and of running reports.
--
-- "Log de erros" shows the export engine's error log (log_erros_exportacao.txt in the program folder);
-- "Tipos de acesso do sistema" lists the access kinds by window, needs no prompt and no register, so a
-- new installation can print a report at once. Property values are Windows-1252 bytes, hence the
-- win1252 parameter of the routine that stores them. A report already present (same title and menus)
-- is left as it is.

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Gerador de relatórios - Novo', 'FrmListaRelatorios', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Gerador de relatórios - Alterar', 'FrmListaRelatorios', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Gerador de relatórios - Excluir', 'FrmListaRelatorios', 'ToolButton3') matching (formulario, controle);

-- Running a report: one right per report menu; reports filed in no menu answer to "SemMenu".
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Menu principal', 'FrmRelatorios', 'MenuPrincipal') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Fora dos menus (gerador de relatórios, log de erros, recibos)', 'FrmRelatorios', 'SemMenu') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Pessoas', 'FrmRelatorios', 'MenuPessoas') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Propriedades rurais', 'FrmRelatorios', 'MenuPropriedades') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Mensalidades do associado', 'FrmRelatorios', 'MenuMensalidade') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Créditos', 'FrmRelatorios', 'MenuCreditos') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Valores de mensalidades', 'FrmRelatorios', 'MenuValoresMensalidade') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Caixa', 'FrmRelatorios', 'MenuCaixa') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Contas a pagar / receber', 'FrmRelatorios', 'MenuContas') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Plano de contas', 'FrmRelatorios', 'MenuPlanoContas') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Tipos de natureza', 'FrmRelatorios', 'MenuTipoNatureza') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Contas bancárias', 'FrmRelatorios', 'MenuContasBanco') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Fornecedores', 'FrmRelatorios', 'MenuFornecedores') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Itens', 'FrmRelatorios', 'MenuItens') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Veículos', 'FrmRelatorios', 'MenuVeiculos') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Transportadoras', 'FrmRelatorios', 'MenuTransportadoras') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Tipos de serviço', 'FrmRelatorios', 'MenuTipoServico') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Ordens de serviço', 'FrmRelatorios', 'MenuOrdemServico') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Notas fiscais', 'FrmRelatorios', 'MenuNotas') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - GTA', 'FrmRelatorios', 'MenuGTA') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Protocolo', 'FrmRelatorios', 'MenuProtocolo') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Tipos de protocolo', 'FrmRelatorios', 'MenuTipoProtocolo') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Relatórios - Usuários', 'FrmRelatorios', 'MenuUsuarios') matching (formulario, controle);

set term ^ ;

execute block as
  declare r integer;
  declare o integer;
  declare procedure objeto (idrelatorio integer, tipo integer, ordem integer, nome varchar(100))
    returns (id integer) as
  begin
    insert into relobjetos (idrelatorio, idtipo, ordem, nome) values (:idrelatorio, :tipo, :ordem, :nome)
      returning id into :id;
  end
  declare procedure prop (idobjeto integer, tipo integer, valor varchar(1000) character set win1252) as
  begin
    insert into relpropriedades (idobjeto, idtipo, valor) values (:idobjeto, :tipo, :valor);
  end
begin
  if (not exists (select 1 from relatorios where modulo = 'COLMEIA' and titulo = 'Log de erros'
                  and menu = '' and submenu = '')) then
  begin
    insert into relatorios (titulo, menu, submenu, modulo, sql, cabecalho)
      values ('Log de erros', '', '', 'COLMEIA', '', 'True') returning id into :r;
    execute procedure objeto(r, 0, 0, 'RLReport1') returning_values :o;
    execute procedure prop(o, 43, 'poPortrait');

    execute procedure objeto(r, 1, 1, 'RLBandLogTitulo') returning_values :o;
    execute procedure prop(o, 7, 'btTitle');
    execute procedure prop(o, 20, '30');
    execute procedure prop(o, 28, '0');

    execute procedure objeto(r, 1, 2, 'RLBandLogTexto') returning_values :o;
    execute procedure prop(o, 7, 'btDetail');
    execute procedure prop(o, 6, 'TRUE');
    execute procedure prop(o, 20, '20');
    execute procedure prop(o, 28, '30');

    execute procedure objeto(r, 5, 3, 'RLLabelLogTitulo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandLogTitulo');
    execute procedure prop(o, 9, 'Log de erros da exportação');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 18, '12');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '6');

    execute procedure objeto(r, 8, 4, 'RLMemoLog') returning_values :o;
    execute procedure prop(o, 33, 'RLBandLogTexto');
    execute procedure prop(o, 17, 'Courier New');
    execute procedure prop(o, 18, '9');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '0');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 6, 'TRUE');
    execute procedure prop(o, 59, '<PATH>log_erros_exportacao.txt');
  end

  if (not exists (select 1 from relatorios where modulo = 'COLMEIA' and titulo = 'Tipos de acesso do sistema'
                  and menu = 'MenuPrincipal' and submenu = '')) then
  begin
    insert into relatorios (titulo, menu, submenu, modulo, sql, cabecalho)
      values ('Tipos de acesso do sistema', 'MenuPrincipal', '', 'COLMEIA',
              'select formulario, controle, descricao from tipo_nivel_acesso order by formulario, controle', 'True')
      returning id into :r;
    execute procedure objeto(r, 0, 0, 'RLReport1') returning_values :o;
    execute procedure prop(o, 43, 'poPortrait');
    execute procedure prop(o, 17, 'Arial');
    execute procedure prop(o, 18, '9');

    execute procedure objeto(r, 1, 1, 'RLBandAcessoTitulo') returning_values :o;
    execute procedure prop(o, 7, 'btTitle');
    execute procedure prop(o, 20, '34');
    execute procedure prop(o, 28, '0');

    execute procedure objeto(r, 1, 2, 'RLBandAcessoColunas') returning_values :o;
    execute procedure prop(o, 7, 'btColumnHeader');
    execute procedure prop(o, 20, '20');
    execute procedure prop(o, 28, '34');
    execute procedure prop(o, 11, 'TRUE');

    execute procedure objeto(r, 3, 3, 'RLGroupAcessoJanela') returning_values :o;
    execute procedure prop(o, 10, 'FORMULARIO');
    execute procedure prop(o, 20, '70');
    execute procedure prop(o, 28, '54');

    execute procedure objeto(r, 1, 4, 'RLBandAcessoJanela') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupAcessoJanela');
    execute procedure prop(o, 7, 'btHeader');
    execute procedure prop(o, 20, '22');
    execute procedure prop(o, 28, '0');

    execute procedure objeto(r, 1, 5, 'RLBandAcessoDetalhe') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupAcessoJanela');
    execute procedure prop(o, 7, 'btDetail');
    execute procedure prop(o, 6, 'TRUE');
    execute procedure prop(o, 20, '16');
    execute procedure prop(o, 28, '22');

    execute procedure objeto(r, 1, 6, 'RLBandAcessoTotalJanela') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupAcessoJanela');
    execute procedure prop(o, 7, 'btFooter');
    execute procedure prop(o, 20, '24');
    execute procedure prop(o, 28, '38');

    execute procedure objeto(r, 1, 7, 'RLBandAcessoResumo') returning_values :o;
    execute procedure prop(o, 7, 'btSummary');
    execute procedure prop(o, 20, '30');
    execute procedure prop(o, 28, '130');
    execute procedure prop(o, 14, 'TRUE');

    execute procedure objeto(r, 5, 8, 'RLLabelAcessoTitulo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandAcessoTitulo');
    execute procedure prop(o, 9, 'Tipos de acesso do sistema');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 18, '14');
    execute procedure prop(o, 1, 'taCenter');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 28, '6');

    execute procedure objeto(r, 5, 9, 'RLLabelAcessoControle') returning_values :o;
    execute procedure prop(o, 33, 'RLBandAcessoColunas');
    execute procedure prop(o, 9, 'Controle');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 22, '16');
    execute procedure prop(o, 28, '3');

    execute procedure objeto(r, 5, 10, 'RLLabelAcessoDescricao') returning_values :o;
    execute procedure prop(o, 33, 'RLBandAcessoColunas');
    execute procedure prop(o, 9, 'Descrição');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 22, '270');
    execute procedure prop(o, 28, '3');

    execute procedure objeto(r, 7, 11, 'RLDBTextAcessoJanela') returning_values :o;
    execute procedure prop(o, 33, 'RLBandAcessoJanela');
    execute procedure prop(o, 10, 'FORMULARIO');
    execute procedure prop(o, 27, 'Janela: ');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '4');

    execute procedure objeto(r, 7, 12, 'RLDBTextAcessoControle') returning_values :o;
    execute procedure prop(o, 33, 'RLBandAcessoDetalhe');
    execute procedure prop(o, 10, 'CONTROLE');
    execute procedure prop(o, 18, '8');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 22, '16');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 31, '246');
    execute procedure prop(o, 20, '14');

    execute procedure objeto(r, 9, 13, 'RLDBMemoAcessoDescricao') returning_values :o;
    execute procedure prop(o, 33, 'RLBandAcessoDetalhe');
    execute procedure prop(o, 10, 'DESCRICAO');
    execute procedure prop(o, 18, '8');
    execute procedure prop(o, 6, 'TRUE');
    execute procedure prop(o, 22, '270');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 31, '448');

    execute procedure objeto(r, 17, 14, 'RLDBResultAcessoJanela') returning_values :o;
    execute procedure prop(o, 33, 'RLBandAcessoTotalJanela');
    execute procedure prop(o, 10, 'CONTROLE');
    execute procedure prop(o, 39, 'riCount');
    execute procedure prop(o, 27, 'Tipos de acesso nesta janela: ');
    execute procedure prop(o, 16, 'TRUE');
    execute procedure prop(o, 22, '16');
    execute procedure prop(o, 28, '4');

    execute procedure objeto(r, 17, 15, 'RLDBResultAcessoTotal') returning_values :o;
    execute procedure prop(o, 33, 'RLBandAcessoResumo');
    execute procedure prop(o, 10, 'CONTROLE');
    execute procedure prop(o, 39, 'riCount');
    execute procedure prop(o, 27, 'Total de tipos de acesso: ');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '8');
  end
end^

set term ; ^
