-- The printed service order, so a new installation prints one at once: "Ordem de serviço" on the order
-- list's "Relatórios" menu, "<IDOS>", with the report header: number, date, nature, parties and payer, then
-- its service, product and information lines (each once, in that order), the total and the payment date.
-- Property values are Windows-1252 bytes. A report already present (same title and menu) is left as it is.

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
  if (not exists (select 1 from relatorios where modulo = 'COLMEIA' and titulo = 'Ordem de serviço'
                  and menu = 'MenuOrdemServico' and submenu = '')) then
  begin
    insert into relatorios (titulo, menu, submenu, modulo, sql, cabecalho)
      values ('Ordem de serviço', 'MenuOrdemServico', '', 'COLMEIA',
              'select o.id, o.ccodigo, o.data, o.tiponatureza, o.prestador, o.tomador, o.terceiro, o.requerente, cast(decode(o.idtipopagador, 0, ''Requerente'', 1, ''Remetente'', ''Destinatário'') as varchar(20)) as pagador, o.valor, o.datapagamento, l.ordem, l.idlinha, l.tipo, l.descricao, l.codigo, l.quantidade, l.valorunitario, l.total from cordens_servico o left join (select s.idordemservico, 1 as ordem, s.id as idlinha, cast(''Serviço'' as varchar(20)) as tipo, cast(t.descricao as varchar(1100)) as descricao, cast(s.codigo as varchar(100)) as codigo, s.quantidade, s.valor as valorunitario, cast(s.quantidade * s.valor as numeric(15,2)) as total from servicos_ordem s join tipo_servico t on t.id = s.idtiposervico union all select i.idordemservico, 2, i.id, ''Produto'', it.descricao || '' ('' || coalesce(it.unidade, '''') || '')'', null, i.quantidade, i.valor, null from itens_ordem_servico i join itens it on it.id = i.iditem union all select f.idordemservico, 3, f.id, ''Informação'', ti.descricao || '': '' || coalesce(f.valor, ''''), null, null, null, null from informacoes_ordem_servico f join tipo_informacao ti on ti.id = f.idtipoinformacao) l on l.idordemservico = o.id where o.id = <IDOS> order by l.ordem, l.idlinha', 'True')
      returning id into :r;
    execute procedure objeto(r, 0, 0, 'RLReport1') returning_values :o;
    execute procedure prop(o, 43, 'poPortrait');
    execute procedure prop(o, 17, 'Arial');
    execute procedure prop(o, 18, '9');

    execute procedure objeto(r, 1, 1, 'RLBandOSTitulo') returning_values :o;
    execute procedure prop(o, 7, 'btTitle');
    execute procedure prop(o, 20, '30');
    execute procedure prop(o, 28, '0');

    execute procedure objeto(r, 3, 2, 'RLGroupOS') returning_values :o;
    execute procedure prop(o, 10, 'ID');
    execute procedure prop(o, 20, '170');
    execute procedure prop(o, 28, '30');

    execute procedure objeto(r, 1, 3, 'RLBandOSDados') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupOS');
    execute procedure prop(o, 7, 'btHeader');
    execute procedure prop(o, 20, '112');
    execute procedure prop(o, 28, '0');

    execute procedure objeto(r, 1, 4, 'RLBandOSColunas') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupOS');
    execute procedure prop(o, 7, 'btHeader');
    execute procedure prop(o, 20, '20');
    execute procedure prop(o, 28, '112');
    execute procedure prop(o, 11, 'TRUE');

    execute procedure objeto(r, 1, 5, 'RLBandOSLinha') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupOS');
    execute procedure prop(o, 7, 'btDetail');
    execute procedure prop(o, 20, '16');
    execute procedure prop(o, 28, '132');

    execute procedure objeto(r, 1, 6, 'RLBandOSTotal') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupOS');
    execute procedure prop(o, 7, 'btFooter');
    execute procedure prop(o, 20, '40');
    execute procedure prop(o, 28, '148');
    execute procedure prop(o, 14, 'TRUE');

    execute procedure objeto(r, 5, 7, 'RLLabelOSTitulo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSTitulo');
    execute procedure prop(o, 9, 'Ordem de serviço');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '6');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 18, '14');
    execute procedure prop(o, 1, 'taCenter');

    execute procedure objeto(r, 7, 8, 'RLDBTextOSNumero') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSDados');
    execute procedure prop(o, 10, 'CCODIGO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '4');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '250');
    execute procedure prop(o, 27, 'Número: ');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 7, 9, 'RLDBTextOSData') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSDados');
    execute procedure prop(o, 10, 'DATA');
    execute procedure prop(o, 22, '260');
    execute procedure prop(o, 28, '4');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '200');
    execute procedure prop(o, 27, 'Data: ');
    execute procedure prop(o, 32, 'dd/mm/yyyy');

    execute procedure objeto(r, 7, 10, 'RLDBTextOSPagador') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSDados');
    execute procedure prop(o, 10, 'PAGADOR');
    execute procedure prop(o, 22, '470');
    execute procedure prop(o, 28, '4');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '248');
    execute procedure prop(o, 27, 'Responsável pelo pagamento: ');

    execute procedure objeto(r, 7, 11, 'RLDBTextOSNatureza') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSDados');
    execute procedure prop(o, 10, 'TIPONATUREZA');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '22');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 27, 'Natureza: ');

    execute procedure objeto(r, 7, 12, 'RLDBTextOSPrestador') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSDados');
    execute procedure prop(o, 10, 'PRESTADOR');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '38');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 27, 'Remetente / prestador: ');

    execute procedure objeto(r, 7, 13, 'RLDBTextOSTomador') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSDados');
    execute procedure prop(o, 10, 'TOMADOR');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '54');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 27, 'Destinatário / tomador: ');

    execute procedure objeto(r, 7, 14, 'RLDBTextOSTerceiro') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSDados');
    execute procedure prop(o, 10, 'TERCEIRO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '70');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 27, 'Terceiros / transporte: ');

    execute procedure objeto(r, 7, 15, 'RLDBTextOSRequerente') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSDados');
    execute procedure prop(o, 10, 'REQUERENTE');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '86');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 27, 'Requerente: ');

    execute procedure objeto(r, 5, 16, 'RLLabelOSTipo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSColunas');
    execute procedure prop(o, 9, 'Tipo');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 17, 'RLLabelOSDescricao') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSColunas');
    execute procedure prop(o, 9, 'Descrição');
    execute procedure prop(o, 22, '80');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 18, 'RLLabelOSCodigo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSColunas');
    execute procedure prop(o, 9, 'Código / identificação');
    execute procedure prop(o, 22, '370');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 19, 'RLLabelOSQuantidade') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSColunas');
    execute procedure prop(o, 9, 'Quantidade');
    execute procedure prop(o, 22, '500');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 31, '70');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 5, 20, 'RLLabelOSUnitario') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSColunas');
    execute procedure prop(o, 9, 'Val. unitário');
    execute procedure prop(o, 22, '575');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 31, '70');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 5, 21, 'RLLabelOSTotalLinha') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSColunas');
    execute procedure prop(o, 9, 'Total');
    execute procedure prop(o, 22, '650');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 31, '68');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 22, 'RLDBTextOSTipo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSLinha');
    execute procedure prop(o, 10, 'TIPO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '76');

    execute procedure objeto(r, 7, 23, 'RLDBTextOSDescricao') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSLinha');
    execute procedure prop(o, 10, 'DESCRICAO');
    execute procedure prop(o, 22, '80');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '286');

    execute procedure objeto(r, 7, 24, 'RLDBTextOSCodigo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSLinha');
    execute procedure prop(o, 10, 'CODIGO');
    execute procedure prop(o, 22, '370');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '126');

    execute procedure objeto(r, 7, 25, 'RLDBTextOSQuantidade') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSLinha');
    execute procedure prop(o, 10, 'QUANTIDADE');
    execute procedure prop(o, 22, '500');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '70');
    execute procedure prop(o, 32, '#,##0.00');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 26, 'RLDBTextOSUnitario') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSLinha');
    execute procedure prop(o, 10, 'VALORUNITARIO');
    execute procedure prop(o, 22, '575');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '70');
    execute procedure prop(o, 32, '#,##0.00');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 27, 'RLDBTextOSTotalLinha') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSLinha');
    execute procedure prop(o, 10, 'TOTAL');
    execute procedure prop(o, 22, '650');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '68');
    execute procedure prop(o, 32, '#,##0.00');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 28, 'RLDBTextOSValor') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSTotal');
    execute procedure prop(o, 10, 'VALOR');
    execute procedure prop(o, 22, '418');
    execute procedure prop(o, 28, '6');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '300');
    execute procedure prop(o, 27, 'Total da ordem de serviço: ');
    execute procedure prop(o, 32, '#,##0.00');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 29, 'RLDBTextOSPagamento') returning_values :o;
    execute procedure prop(o, 33, 'RLBandOSTotal');
    execute procedure prop(o, 10, 'DATAPAGAMENTO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '6');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '300');
    execute procedure prop(o, 27, 'Data do pagamento: ');
    execute procedure prop(o, 32, 'dd/mm/yyyy');
  end
end^

set term ; ^
