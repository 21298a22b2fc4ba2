-- The printed guide and the protocol receipt, so a new installation prints both at once: "GTA" (the
-- guide and its animals, on the guides' "Relatórios" menu, "<IDGTA>") and "Comprovante de protocolo"
-- (the protocol, its documents, the total and the signature lines, in two copies, one per page, on the
-- protocol list's menu, "<IDPROTOCOLO>"). Property values are Windows-1252 bytes. A report already present
-- (same title and menus) is left as it is.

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
  if (not exists (select 1 from relatorios where modulo = 'COLMEIA' and titulo = 'GTA'
                  and menu = 'MenuGTA' and submenu = '')) then
  begin
    insert into relatorios (titulo, menu, submenu, modulo, sql, cabecalho)
      values ('GTA', 'MenuGTA', '', 'COLMEIA',
              'select g.id, g.datahora, g.origem, g.inscricao_origem, g.cidade_origem, g.uf_origem, g.destino, g.local_destino, g.codigo_destino, g.fone_destino, g.cidadeuf_destino, g.requerente, g.codigos, i.id as iditem, i.quantidade, i.tiponatureza, i.especie, i.sexo, i.faixaetaria from cgta g left join citens_gta i on i.idgta = g.id where g.id = <IDGTA> order by i.id', 'True')
      returning id into :r;
    execute procedure objeto(r, 0, 0, 'RLReport1') returning_values :o;
    execute procedure prop(o, 43, 'poPortrait');
    execute procedure prop(o, 17, 'Arial');
    execute procedure prop(o, 18, '9');

    execute procedure objeto(r, 1, 1, 'RLBandGTATitulo') returning_values :o;
    execute procedure prop(o, 7, 'btTitle');
    execute procedure prop(o, 20, '30');
    execute procedure prop(o, 28, '0');

    execute procedure objeto(r, 3, 2, 'RLGroupGTA') returning_values :o;
    execute procedure prop(o, 10, 'ID');
    execute procedure prop(o, 20, '170');
    execute procedure prop(o, 28, '30');

    execute procedure objeto(r, 1, 3, 'RLBandGTAGuia') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupGTA');
    execute procedure prop(o, 7, 'btHeader');
    execute procedure prop(o, 20, '118');
    execute procedure prop(o, 28, '0');

    execute procedure objeto(r, 1, 4, 'RLBandGTAColunas') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupGTA');
    execute procedure prop(o, 7, 'btHeader');
    execute procedure prop(o, 20, '20');
    execute procedure prop(o, 28, '118');
    execute procedure prop(o, 11, 'TRUE');

    execute procedure objeto(r, 1, 5, 'RLBandGTAAnimal') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupGTA');
    execute procedure prop(o, 7, 'btDetail');
    execute procedure prop(o, 20, '16');
    execute procedure prop(o, 28, '138');

    execute procedure objeto(r, 1, 6, 'RLBandGTATotal') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupGTA');
    execute procedure prop(o, 7, 'btFooter');
    execute procedure prop(o, 20, '24');
    execute procedure prop(o, 28, '154');
    execute procedure prop(o, 14, 'TRUE');

    execute procedure objeto(r, 5, 7, 'RLLabelGTATitulo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTATitulo');
    execute procedure prop(o, 9, 'Guia de trânsito animal (GTA)');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '6');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 18, '14');
    execute procedure prop(o, 1, 'taCenter');

    execute procedure objeto(r, 7, 8, 'RLDBTextGTADataHora') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAGuia');
    execute procedure prop(o, 10, 'DATAHORA');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '4');
    execute procedure prop(o, 27, 'Data / hora: ');
    execute procedure prop(o, 32, 'dd/mm/yyyy hh:nn');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 7, 9, 'RLDBTextGTACodigos') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAGuia');
    execute procedure prop(o, 10, 'CODIGOS');
    execute procedure prop(o, 22, '250');
    execute procedure prop(o, 28, '4');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '468');
    execute procedure prop(o, 27, 'Códigos das GTAs: ');

    execute procedure objeto(r, 7, 10, 'RLDBTextGTAOrigem') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAGuia');
    execute procedure prop(o, 10, 'ORIGEM');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '22');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 27, 'Origem (propriedade): ');

    execute procedure objeto(r, 7, 11, 'RLDBTextGTAInscricao') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAGuia');
    execute procedure prop(o, 10, 'INSCRICAO_ORIGEM');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '38');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '250');
    execute procedure prop(o, 27, 'Inscrição: ');

    execute procedure objeto(r, 7, 12, 'RLDBTextGTACidadeOrigem') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAGuia');
    execute procedure prop(o, 10, 'CIDADE_ORIGEM');
    execute procedure prop(o, 22, '250');
    execute procedure prop(o, 28, '38');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '300');
    execute procedure prop(o, 27, 'Município de origem: ');

    execute procedure objeto(r, 7, 13, 'RLDBTextGTADestino') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAGuia');
    execute procedure prop(o, 10, 'DESTINO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '54');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 27, 'Destinatário: ');

    execute procedure objeto(r, 7, 14, 'RLDBTextGTALocal') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAGuia');
    execute procedure prop(o, 10, 'LOCAL_DESTINO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '70');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '400');
    execute procedure prop(o, 27, 'Local: ');

    execute procedure objeto(r, 7, 15, 'RLDBTextGTACodigoDestino') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAGuia');
    execute procedure prop(o, 10, 'CODIGO_DESTINO');
    execute procedure prop(o, 22, '420');
    execute procedure prop(o, 28, '70');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '298');
    execute procedure prop(o, 27, 'Código: ');

    execute procedure objeto(r, 7, 16, 'RLDBTextGTAMunicipio') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAGuia');
    execute procedure prop(o, 10, 'CIDADEUF_DESTINO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '86');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '400');
    execute procedure prop(o, 27, 'Município: ');

    execute procedure objeto(r, 7, 17, 'RLDBTextGTAFone') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAGuia');
    execute procedure prop(o, 10, 'FONE_DESTINO');
    execute procedure prop(o, 22, '420');
    execute procedure prop(o, 28, '86');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '298');
    execute procedure prop(o, 27, 'Telefone: ');

    execute procedure objeto(r, 7, 18, 'RLDBTextGTARequerente') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAGuia');
    execute procedure prop(o, 10, 'REQUERENTE');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '102');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 27, 'Requerente: ');

    execute procedure objeto(r, 5, 19, 'RLLabelGTAQuantidade') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAColunas');
    execute procedure prop(o, 9, 'Quantidade');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 31, '70');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 20, 'RLLabelGTANatureza') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAColunas');
    execute procedure prop(o, 9, 'Natureza / Finalidade');
    execute procedure prop(o, 22, '80');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 21, 'RLLabelGTAEspecie') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAColunas');
    execute procedure prop(o, 9, 'Espécie');
    execute procedure prop(o, 22, '340');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 22, 'RLLabelGTASexo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAColunas');
    execute procedure prop(o, 9, 'Sexo');
    execute procedure prop(o, 22, '470');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 23, 'RLLabelGTAFaixa') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAColunas');
    execute procedure prop(o, 9, 'Faixa etária');
    execute procedure prop(o, 22, '550');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 7, 24, 'RLDBTextGTAQuantidade') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAAnimal');
    execute procedure prop(o, 10, 'QUANTIDADE');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '70');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 25, 'RLDBTextGTANatureza') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAAnimal');
    execute procedure prop(o, 10, 'TIPONATUREZA');
    execute procedure prop(o, 22, '80');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '250');

    execute procedure objeto(r, 7, 26, 'RLDBTextGTAEspecie') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAAnimal');
    execute procedure prop(o, 10, 'ESPECIE');
    execute procedure prop(o, 22, '340');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '120');

    execute procedure objeto(r, 7, 27, 'RLDBTextGTASexo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAAnimal');
    execute procedure prop(o, 10, 'SEXO');
    execute procedure prop(o, 22, '470');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '70');

    execute procedure objeto(r, 7, 28, 'RLDBTextGTAFaixa') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTAAnimal');
    execute procedure prop(o, 10, 'FAIXAETARIA');
    execute procedure prop(o, 22, '550');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '168');

    execute procedure objeto(r, 17, 29, 'RLDBResultGTATotal') returning_values :o;
    execute procedure prop(o, 33, 'RLBandGTATotal');
    execute procedure prop(o, 10, 'QUANTIDADE');
    execute procedure prop(o, 39, 'riSum');
    execute procedure prop(o, 27, 'Total de animais: ');
    execute procedure prop(o, 32, '#,##0');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '5');

  end

  if (not exists (select 1 from relatorios where modulo = 'COLMEIA' and titulo = 'Comprovante de protocolo'
                  and menu = 'MenuProtocolo' and submenu = '')) then
  begin
    insert into relatorios (titulo, menu, submenu, modulo, sql, cabecalho)
      values ('Comprovante de protocolo', 'MenuProtocolo', '', 'COLMEIA',
              'select v.via, p.id, p.ccodigo, p.data, p.tipoprotocolo, p.pessoa, p.cpfpessoa, p.usuario, p.responsavel, p.documentoresponsavel, cast(substring(p.descricao from 1 for 1000) as varchar(1000)) as descricao, p.valor, d.id as iddocumento, d.tipodocumento, d.numero, d.competencia, d.valor as valordocumento from (select 1 as via from rdb$database union all select 2 from rdb$database) v cross join cprotocolo p left join cdocumentos_protocolo d on d.idprotocolo = p.id where p.id = <IDPROTOCOLO> order by v.via, d.id', 'True')
      returning id into :r;
    execute procedure objeto(r, 0, 0, 'RLReport1') returning_values :o;
    execute procedure prop(o, 43, 'poPortrait');
    execute procedure prop(o, 17, 'Arial');
    execute procedure prop(o, 18, '9');

    execute procedure objeto(r, 3, 1, 'RLGroupProtocoloVia') returning_values :o;
    execute procedure prop(o, 10, 'VIA');
    execute procedure prop(o, 25, 'pbBeforePrint');
    execute procedure prop(o, 20, '300');
    execute procedure prop(o, 28, '0');

    execute procedure objeto(r, 1, 2, 'RLBandProtocolo') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupProtocoloVia');
    execute procedure prop(o, 7, 'btHeader');
    execute procedure prop(o, 20, '150');
    execute procedure prop(o, 28, '0');

    execute procedure objeto(r, 1, 3, 'RLBandProtocoloColunas') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupProtocoloVia');
    execute procedure prop(o, 7, 'btHeader');
    execute procedure prop(o, 20, '20');
    execute procedure prop(o, 28, '150');
    execute procedure prop(o, 11, 'TRUE');

    execute procedure objeto(r, 1, 4, 'RLBandProtocoloDocumento') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupProtocoloVia');
    execute procedure prop(o, 7, 'btDetail');
    execute procedure prop(o, 20, '16');
    execute procedure prop(o, 28, '170');

    execute procedure objeto(r, 1, 5, 'RLBandProtocoloTotal') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupProtocoloVia');
    execute procedure prop(o, 7, 'btFooter');
    execute procedure prop(o, 20, '120');
    execute procedure prop(o, 28, '186');
    execute procedure prop(o, 14, 'TRUE');

    execute procedure objeto(r, 5, 6, 'RLLabelProtocoloTitulo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocolo');
    execute procedure prop(o, 9, 'Comprovante de protocolo');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '4');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 18, '14');
    execute procedure prop(o, 1, 'taCenter');

    execute procedure objeto(r, 7, 7, 'RLDBTextProtocoloVia') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocolo');
    execute procedure prop(o, 10, 'VIA');
    execute procedure prop(o, 22, '620');
    execute procedure prop(o, 28, '4');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '98');
    execute procedure prop(o, 27, 'Via: ');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 8, 'RLDBTextProtocoloCodigo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocolo');
    execute procedure prop(o, 10, 'CCODIGO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '30');
    execute procedure prop(o, 27, 'Protocolo nº ');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 7, 9, 'RLDBTextProtocoloData') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocolo');
    execute procedure prop(o, 10, 'DATA');
    execute procedure prop(o, 22, '250');
    execute procedure prop(o, 28, '30');
    execute procedure prop(o, 27, 'Data: ');
    execute procedure prop(o, 32, 'dd/mm/yyyy');

    execute procedure objeto(r, 7, 10, 'RLDBTextProtocoloTipo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocolo');
    execute procedure prop(o, 10, 'TIPOPROTOCOLO');
    execute procedure prop(o, 22, '420');
    execute procedure prop(o, 28, '30');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '298');
    execute procedure prop(o, 27, 'Tipo: ');

    execute procedure objeto(r, 7, 11, 'RLDBTextProtocoloPessoa') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocolo');
    execute procedure prop(o, 10, 'PESSOA');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '48');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '500');
    execute procedure prop(o, 27, 'Pessoa: ');

    execute procedure objeto(r, 7, 12, 'RLDBTextProtocoloCpf') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocolo');
    execute procedure prop(o, 10, 'CPFPESSOA');
    execute procedure prop(o, 22, '520');
    execute procedure prop(o, 28, '48');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '198');
    execute procedure prop(o, 27, 'CPF/CNPJ: ');

    execute procedure objeto(r, 7, 13, 'RLDBTextProtocoloResponsavel') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocolo');
    execute procedure prop(o, 10, 'RESPONSAVEL');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '66');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '500');
    execute procedure prop(o, 27, 'Responsável pela entrega / retirada: ');

    execute procedure objeto(r, 7, 14, 'RLDBTextProtocoloDocResp') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocolo');
    execute procedure prop(o, 10, 'DOCUMENTORESPONSAVEL');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '84');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '500');
    execute procedure prop(o, 27, 'Doc. do responsável: ');

    execute procedure objeto(r, 7, 15, 'RLDBTextProtocoloUsuario') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocolo');
    execute procedure prop(o, 10, 'USUARIO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '102');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '500');
    execute procedure prop(o, 27, 'Usuário responsável: ');

    execute procedure objeto(r, 7, 16, 'RLDBTextProtocoloDescricao') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocolo');
    execute procedure prop(o, 10, 'DESCRICAO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '120');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 27, 'Descrição: ');

    execute procedure objeto(r, 5, 17, 'RLLabelProtocoloTipoDoc') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloColunas');
    execute procedure prop(o, 9, 'Tipo de documento');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 18, 'RLLabelProtocoloNumero') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloColunas');
    execute procedure prop(o, 9, 'Número');
    execute procedure prop(o, 22, '280');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 19, 'RLLabelProtocoloCompetencia') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloColunas');
    execute procedure prop(o, 9, 'Competência');
    execute procedure prop(o, 22, '480');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 20, 'RLLabelProtocoloValorDoc') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloColunas');
    execute procedure prop(o, 9, 'Valor');
    execute procedure prop(o, 22, '620');
    execute procedure prop(o, 28, '3');
    execute procedure prop(o, 31, '98');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 21, 'RLDBTextProtocoloTipoDoc') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloDocumento');
    execute procedure prop(o, 10, 'TIPODOCUMENTO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '270');

    execute procedure objeto(r, 7, 22, 'RLDBTextProtocoloNumero') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloDocumento');
    execute procedure prop(o, 10, 'NUMERO');
    execute procedure prop(o, 22, '280');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '190');

    execute procedure objeto(r, 7, 23, 'RLDBTextProtocoloCompetencia') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloDocumento');
    execute procedure prop(o, 10, 'COMPETENCIA');
    execute procedure prop(o, 22, '480');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '130');

    execute procedure objeto(r, 7, 24, 'RLDBTextProtocoloValorDoc') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloDocumento');
    execute procedure prop(o, 10, 'VALORDOCUMENTO');
    execute procedure prop(o, 22, '620');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '98');
    execute procedure prop(o, 32, '#,##0.00');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 25, 'RLDBTextProtocoloTotal') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloTotal');
    execute procedure prop(o, 10, 'VALOR');
    execute procedure prop(o, 22, '420');
    execute procedure prop(o, 28, '6');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '298');
    execute procedure prop(o, 27, 'Total: ');
    execute procedure prop(o, 32, '#,##0.00');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 5, 26, 'RLLabelProtocoloLinha1') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloTotal');
    execute procedure prop(o, 9, '________________________________________');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '70');
    execute procedure prop(o, 31, '330');

    execute procedure objeto(r, 5, 27, 'RLLabelProtocoloLinha2') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloTotal');
    execute procedure prop(o, 9, '________________________________________');
    execute procedure prop(o, 22, '388');
    execute procedure prop(o, 28, '70');
    execute procedure prop(o, 31, '330');

    execute procedure objeto(r, 5, 28, 'RLLabelProtocoloAssina1') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloTotal');
    execute procedure prop(o, 9, 'Responsável pela entrega / retirada');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '88');
    execute procedure prop(o, 31, '330');
    execute procedure prop(o, 1, 'taCenter');

    execute procedure objeto(r, 5, 29, 'RLLabelProtocoloAssina2') returning_values :o;
    execute procedure prop(o, 33, 'RLBandProtocoloTotal');
    execute procedure prop(o, 9, 'Funcionário responsável');
    execute procedure prop(o, 22, '388');
    execute procedure prop(o, 28, '88');
    execute procedure prop(o, 31, '330');
    execute procedure prop(o, 1, 'taCenter');

  end
end^

set term ; ^
