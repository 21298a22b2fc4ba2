-- The printed fiscal note, so a new installation prints it at once: "Nota fiscal" on the notes list's
-- "Relatórios" menu, "<IDNOTA>", every field of the note and each of its items, with no header of its own
-- because it prints on a pre-printed form. Its name reduces to "notafiscal", so the margins
-- `NFMarginTop`/`NFMarginLeft` move it. Property values are Windows-1252 bytes. A report already present
-- (same title and menu) is left as it is.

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
  if (not exists (select 1 from relatorios where modulo = 'COLMEIA' and titulo = 'Nota fiscal'
                  and menu = 'MenuNotas' and submenu = '')) then
  begin
    insert into relatorios (titulo, menu, submenu, modulo, sql, cabecalho)
      values ('Nota fiscal', 'MenuNotas', '', 'COLMEIA',
              'select n.id, c.cnumero, c.ctipo, n.emissao, n.saida, c.natureza, c.cfop, c.remetente, c.codremetente, c.propriedade, pr.ie as inscricao, n.responsavel, n.certificado, c.destinatario, c.coddestinatario, n.exercicio, n.endereco, n.numeroendereco, n.complemento, n.bairro, cast(iif(c.cidade is null, '''', trim(c.cidade) || '' / '' || trim(c.uf)) as varchar(110)) as cidadeuf, n.cep, n.valoricmsoperacao, n.baseicmsoperacao, n.valorfrete, n.valorseguro, n.valoricmsfrete, n.recolhimento, n.credito, n.obsrecolhimento, c.fornecedor, c.codfornecedor, c.tipofrete, c.veiculo, c.codveiculo, c.condutor, n.frete, n.especie, n.marca, n.pesob, n.pesol, cast(substring(n.obs from 1 for 1000) as varchar(1000)) as obs, n.valor, i.id as iditem, i.ccodigo, i.descricao, i.unidade, i.quantidade, i.valor as valoritem, i.aliquota, i.total as totalitem from notas n inner join cnotas c on c.id = n.id left join propriedades pr on pr.id = n.idpropriedade left join citens_nota i on i.idnota = n.id where n.id = <IDNOTA> order by i.id', 'False')
      returning id into :r;
    execute procedure objeto(r, 0, 0, 'RLReport1') returning_values :o;
    execute procedure prop(o, 43, 'poPortrait');
    execute procedure prop(o, 17, 'Arial');
    execute procedure prop(o, 18, '8');

    execute procedure objeto(r, 3, 1, 'RLGroupNota') returning_values :o;
    execute procedure prop(o, 10, 'ID');
    execute procedure prop(o, 20, '400');
    execute procedure prop(o, 28, '0');

    execute procedure objeto(r, 1, 2, 'RLBandNota') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupNota');
    execute procedure prop(o, 7, 'btHeader');
    execute procedure prop(o, 20, '300');
    execute procedure prop(o, 28, '0');

    execute procedure objeto(r, 1, 3, 'RLBandNotaColunas') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupNota');
    execute procedure prop(o, 7, 'btHeader');
    execute procedure prop(o, 20, '16');
    execute procedure prop(o, 28, '300');

    execute procedure objeto(r, 1, 4, 'RLBandNotaItem') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupNota');
    execute procedure prop(o, 7, 'btDetail');
    execute procedure prop(o, 20, '14');
    execute procedure prop(o, 28, '316');

    execute procedure objeto(r, 1, 5, 'RLBandNotaRodape') returning_values :o;
    execute procedure prop(o, 33, 'RLGroupNota');
    execute procedure prop(o, 7, 'btFooter');
    execute procedure prop(o, 20, '120');
    execute procedure prop(o, 28, '330');

    execute procedure objeto(r, 7, 6, 'RLDBTextNotaNumero') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'CNUMERO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '4');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '200');
    execute procedure prop(o, 27, 'Número: ');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 7, 7, 'RLDBTextNotaTipo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'CTIPO');
    execute procedure prop(o, 22, '200');
    execute procedure prop(o, 28, '4');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '150');
    execute procedure prop(o, 27, 'Tipo: ');

    execute procedure objeto(r, 7, 8, 'RLDBTextNotaEmissao') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'EMISSAO');
    execute procedure prop(o, 22, '350');
    execute procedure prop(o, 28, '4');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '170');
    execute procedure prop(o, 27, 'Emissão: ');
    execute procedure prop(o, 32, 'dd/mm/yyyy');

    execute procedure objeto(r, 7, 9, 'RLDBTextNotaSaida') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'SAIDA');
    execute procedure prop(o, 22, '520');
    execute procedure prop(o, 28, '4');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '198');
    execute procedure prop(o, 27, 'Saída: ');
    execute procedure prop(o, 32, 'dd/mm/yyyy hh:nn');

    execute procedure objeto(r, 7, 10, 'RLDBTextNotaNatureza') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'NATUREZA');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '22');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '500');
    execute procedure prop(o, 27, 'Natureza: ');

    execute procedure objeto(r, 7, 11, 'RLDBTextNotaCfop') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'CFOP');
    execute procedure prop(o, 22, '520');
    execute procedure prop(o, 28, '22');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '198');
    execute procedure prop(o, 27, 'CFOP: ');

    execute procedure objeto(r, 7, 12, 'RLDBTextNotaRemetente') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'REMETENTE');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '40');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '400');
    execute procedure prop(o, 27, 'Remetente: ');

    execute procedure objeto(r, 7, 13, 'RLDBTextNotaCodRemetente') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'CODREMETENTE');
    execute procedure prop(o, 22, '400');
    execute procedure prop(o, 28, '40');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '110');
    execute procedure prop(o, 27, 'Código: ');

    execute procedure objeto(r, 7, 14, 'RLDBTextNotaPropriedade') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'PROPRIEDADE');
    execute procedure prop(o, 22, '520');
    execute procedure prop(o, 28, '40');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '198');
    execute procedure prop(o, 27, 'Propriedade: ');

    execute procedure objeto(r, 7, 15, 'RLDBTextNotaInscricaoPropriedade') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'INSCRICAO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '58');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '250');
    execute procedure prop(o, 27, 'Inscrição: ');

    execute procedure objeto(r, 7, 16, 'RLDBTextNotaResponsavel') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'RESPONSAVEL');
    execute procedure prop(o, 22, '250');
    execute procedure prop(o, 28, '58');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '268');
    execute procedure prop(o, 27, 'Responsável: ');

    execute procedure objeto(r, 7, 17, 'RLDBTextNotaCertificado') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'CERTIFICADO');
    execute procedure prop(o, 22, '520');
    execute procedure prop(o, 28, '58');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '198');
    execute procedure prop(o, 27, 'Certificado: ');

    execute procedure objeto(r, 7, 18, 'RLDBTextNotaDestinatario') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'DESTINATARIO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '76');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '400');
    execute procedure prop(o, 27, 'Destinatário: ');

    execute procedure objeto(r, 7, 19, 'RLDBTextNotaCodDestinatario') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'CODDESTINATARIO');
    execute procedure prop(o, 22, '400');
    execute procedure prop(o, 28, '76');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '110');
    execute procedure prop(o, 27, 'Código: ');

    execute procedure objeto(r, 7, 20, 'RLDBTextNotaExercicio') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'EXERCICIO');
    execute procedure prop(o, 22, '520');
    execute procedure prop(o, 28, '76');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '198');
    execute procedure prop(o, 27, 'Exercício: ');

    execute procedure objeto(r, 7, 21, 'RLDBTextNotaEndereco') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'ENDERECO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '94');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '300');
    execute procedure prop(o, 27, 'Endereço: ');

    execute procedure objeto(r, 7, 22, 'RLDBTextNotaNumeroEndereco') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'NUMEROENDERECO');
    execute procedure prop(o, 22, '300');
    execute procedure prop(o, 28, '94');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '100');
    execute procedure prop(o, 27, 'Número: ');

    execute procedure objeto(r, 7, 23, 'RLDBTextNotaComplemento') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'COMPLEMENTO');
    execute procedure prop(o, 22, '400');
    execute procedure prop(o, 28, '94');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '318');
    execute procedure prop(o, 27, 'Complemento: ');

    execute procedure objeto(r, 7, 24, 'RLDBTextNotaBairro') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'BAIRRO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '112');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '250');
    execute procedure prop(o, 27, 'Bairro: ');

    execute procedure objeto(r, 7, 25, 'RLDBTextNotaCidade') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'CIDADEUF');
    execute procedure prop(o, 22, '250');
    execute procedure prop(o, 28, '112');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '300');
    execute procedure prop(o, 27, 'Cidade: ');

    execute procedure objeto(r, 7, 26, 'RLDBTextNotaCep') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'CEP');
    execute procedure prop(o, 22, '560');
    execute procedure prop(o, 28, '112');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '158');
    execute procedure prop(o, 27, 'CEP: ');

    execute procedure objeto(r, 7, 27, 'RLDBTextNotaValorIcmsOperacao') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'VALORICMSOPERACAO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '130');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '240');
    execute procedure prop(o, 27, 'Valor do ICMS da operação: ');
    execute procedure prop(o, 32, '#,##0.00');

    execute procedure objeto(r, 7, 28, 'RLDBTextNotaBaseIcmsOperacao') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'BASEICMSOPERACAO');
    execute procedure prop(o, 22, '240');
    execute procedure prop(o, 28, '130');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '300');
    execute procedure prop(o, 27, 'Base de cálculo do ICMS da ST-operação: ');
    execute procedure prop(o, 32, '#,##0.00');

    execute procedure objeto(r, 7, 29, 'RLDBTextNotaValorFrete') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'VALORFRETE');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '148');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '240');
    execute procedure prop(o, 27, 'Valor do frete: ');
    execute procedure prop(o, 32, '#,##0.00');

    execute procedure objeto(r, 7, 30, 'RLDBTextNotaValorSeguro') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'VALORSEGURO');
    execute procedure prop(o, 22, '240');
    execute procedure prop(o, 28, '148');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '240');
    execute procedure prop(o, 27, 'Valor do seguro: ');
    execute procedure prop(o, 32, '#,##0.00');

    execute procedure objeto(r, 7, 31, 'RLDBTextNotaValorIcmsFrete') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'VALORICMSFRETE');
    execute procedure prop(o, 22, '480');
    execute procedure prop(o, 28, '148');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '238');
    execute procedure prop(o, 27, 'Valor do ICMS do frete: ');
    execute procedure prop(o, 32, '#,##0.00');

    execute procedure objeto(r, 7, 32, 'RLDBTextNotaRecolhimento') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'RECOLHIMENTO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '166');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '240');
    execute procedure prop(o, 27, 'Recolhimento: ');
    execute procedure prop(o, 32, 'dd/mm/yyyy');

    execute procedure objeto(r, 7, 33, 'RLDBTextNotaCredito') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'CREDITO');
    execute procedure prop(o, 22, '240');
    execute procedure prop(o, 28, '166');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '240');
    execute procedure prop(o, 27, 'Crédito do ICMS: ');
    execute procedure prop(o, 32, '#,##0.00');

    execute procedure objeto(r, 7, 34, 'RLDBTextNotaObsRecolhimento') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'OBSRECOLHIMENTO');
    execute procedure prop(o, 22, '480');
    execute procedure prop(o, 28, '166');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '238');
    execute procedure prop(o, 27, 'Obs.: ');

    execute procedure objeto(r, 7, 35, 'RLDBTextNotaFornecedor') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'FORNECEDOR');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '184');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '400');
    execute procedure prop(o, 27, 'Fornecedor / transportadora: ');

    execute procedure objeto(r, 7, 36, 'RLDBTextNotaCodFornecedor') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'CODFORNECEDOR');
    execute procedure prop(o, 22, '400');
    execute procedure prop(o, 28, '184');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '110');
    execute procedure prop(o, 27, 'Código: ');

    execute procedure objeto(r, 7, 37, 'RLDBTextNotaTipoFrete') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'TIPOFRETE');
    execute procedure prop(o, 22, '520');
    execute procedure prop(o, 28, '184');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '198');
    execute procedure prop(o, 27, 'Frete por conta do: ');

    execute procedure objeto(r, 7, 38, 'RLDBTextNotaVeiculo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'VEICULO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '202');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '250');
    execute procedure prop(o, 27, 'Veículo: ');

    execute procedure objeto(r, 7, 39, 'RLDBTextNotaCodVeiculo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'CODVEICULO');
    execute procedure prop(o, 22, '250');
    execute procedure prop(o, 28, '202');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '150');
    execute procedure prop(o, 27, 'Código: ');

    execute procedure objeto(r, 7, 40, 'RLDBTextNotaCondutor') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'CONDUTOR');
    execute procedure prop(o, 22, '400');
    execute procedure prop(o, 28, '202');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '318');
    execute procedure prop(o, 27, 'Condutor: ');

    execute procedure objeto(r, 7, 41, 'RLDBTextNotaFrete') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'FRETE');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '220');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '180');
    execute procedure prop(o, 27, 'Frete número: ');

    execute procedure objeto(r, 7, 42, 'RLDBTextNotaEspecie') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'ESPECIE');
    execute procedure prop(o, 22, '180');
    execute procedure prop(o, 28, '220');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '180');
    execute procedure prop(o, 27, 'Espécie: ');

    execute procedure objeto(r, 7, 43, 'RLDBTextNotaMarca') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'MARCA');
    execute procedure prop(o, 22, '360');
    execute procedure prop(o, 28, '220');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '180');
    execute procedure prop(o, 27, 'Marca: ');

    execute procedure objeto(r, 7, 44, 'RLDBTextNotaPesoB') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'PESOB');
    execute procedure prop(o, 22, '540');
    execute procedure prop(o, 28, '220');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '178');
    execute procedure prop(o, 27, 'Peso bruto: ');
    execute procedure prop(o, 32, '#,##0.000');

    execute procedure objeto(r, 7, 45, 'RLDBTextNotaPesoL') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'PESOL');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '238');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '180');
    execute procedure prop(o, 27, 'Peso líquido: ');
    execute procedure prop(o, 32, '#,##0.000');

    execute procedure objeto(r, 7, 46, 'RLDBTextNotaObs') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNota');
    execute procedure prop(o, 10, 'OBS');
    execute procedure prop(o, 22, '180');
    execute procedure prop(o, 28, '238');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '538');
    execute procedure prop(o, 27, 'Observações: ');

    execute procedure objeto(r, 5, 47, 'RLLabelNotaCodigo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaColunas');
    execute procedure prop(o, 9, 'Código');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '2');
    execute procedure prop(o, 31, '60');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 48, 'RLLabelNotaDescricao') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaColunas');
    execute procedure prop(o, 9, 'Descrição');
    execute procedure prop(o, 22, '65');
    execute procedure prop(o, 28, '2');
    execute procedure prop(o, 31, '270');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 49, 'RLLabelNotaUnidade') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaColunas');
    execute procedure prop(o, 9, 'Unidade');
    execute procedure prop(o, 22, '340');
    execute procedure prop(o, 28, '2');
    execute procedure prop(o, 31, '60');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 50, 'RLLabelNotaQuantidade') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaColunas');
    execute procedure prop(o, 9, 'Quantidade');
    execute procedure prop(o, 22, '405');
    execute procedure prop(o, 28, '2');
    execute procedure prop(o, 31, '80');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 51, 'RLLabelNotaValor') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaColunas');
    execute procedure prop(o, 9, 'Valor unitário');
    execute procedure prop(o, 22, '490');
    execute procedure prop(o, 28, '2');
    execute procedure prop(o, 31, '80');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 52, 'RLLabelNotaAliquota') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaColunas');
    execute procedure prop(o, 9, 'Alíquota');
    execute procedure prop(o, 22, '575');
    execute procedure prop(o, 28, '2');
    execute procedure prop(o, 31, '60');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 5, 53, 'RLLabelNotaTotal') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaColunas');
    execute procedure prop(o, 9, 'Total');
    execute procedure prop(o, 22, '640');
    execute procedure prop(o, 28, '2');
    execute procedure prop(o, 31, '78');
    execute procedure prop(o, 15, 'TRUE');

    execute procedure objeto(r, 7, 54, 'RLDBTextItemCodigo') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaItem');
    execute procedure prop(o, 10, 'CCODIGO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '60');

    execute procedure objeto(r, 7, 55, 'RLDBTextItemDescricao') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaItem');
    execute procedure prop(o, 10, 'DESCRICAO');
    execute procedure prop(o, 22, '65');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '270');

    execute procedure objeto(r, 7, 56, 'RLDBTextItemUnidade') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaItem');
    execute procedure prop(o, 10, 'UNIDADE');
    execute procedure prop(o, 22, '340');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '60');

    execute procedure objeto(r, 7, 57, 'RLDBTextItemQuantidade') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaItem');
    execute procedure prop(o, 10, 'QUANTIDADE');
    execute procedure prop(o, 22, '405');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '80');
    execute procedure prop(o, 32, '#,##0.00');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 58, 'RLDBTextItemValor') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaItem');
    execute procedure prop(o, 10, 'VALORITEM');
    execute procedure prop(o, 22, '490');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '80');
    execute procedure prop(o, 32, '#,##0.00');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 59, 'RLDBTextItemAliquota') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaItem');
    execute procedure prop(o, 10, 'ALIQUOTA');
    execute procedure prop(o, 22, '575');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '60');
    execute procedure prop(o, 32, '#,##0.00 %');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 60, 'RLDBTextItemTotal') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaItem');
    execute procedure prop(o, 10, 'TOTALITEM');
    execute procedure prop(o, 22, '640');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '78');
    execute procedure prop(o, 32, '#,##0.00');
    execute procedure prop(o, 1, 'taRightJustify');

    execute procedure objeto(r, 7, 61, 'RLDBTextNotaTotal') returning_values :o;
    execute procedure prop(o, 33, 'RLBandNotaRodape');
    execute procedure prop(o, 10, 'VALOR');
    execute procedure prop(o, 22, '420');
    execute procedure prop(o, 28, '6');
    execute procedure prop(o, 6, 'FALSE');
    execute procedure prop(o, 31, '298');
    execute procedure prop(o, 27, 'Total da nota: ');
    execute procedure prop(o, 32, '#,##0.00');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 1, 'taRightJustify');
  end
end^

set term ; ^
