-- The receipts the payment screen offers after a booking: "Recibo" for any accounts, "Recibo de
-- mensalidades" when fees were paid. Both read the paid cash entry through <IDCAIXA> and sit in no menu
-- (right "SemMenu"). A report already present (same title, no menu) is left as it is, so an installation's
-- own layout survives.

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
  if (not exists (select 1 from relatorios where modulo = 'COLMEIA' and titulo = 'Recibo'
                  and menu = '' and submenu = '')) then
  begin
    insert into relatorios (titulo, menu, submenu, modulo, sql, cabecalho)
      values ('Recibo', '', '', 'COLMEIA',
              'select ca.id, ca.data, p.nome as pessoa, c.descricao, c.total from caixa ca inner join contas c on c.idcaixa = ca.id left join pessoas p on p.id = ca.idpessoa where ca.id = <IDCAIXA> order by c.vencimento, c.id', 'True')
      returning id into :r;
    execute procedure objeto(r, 0, 0, 'RLReport1') returning_values :o;
    execute procedure prop(o, 43, 'poPortrait');
    execute procedure prop(o, 17, 'Arial');
    execute procedure prop(o, 18, '9');
    execute procedure objeto(r, 1, 1, 'RLReciboBandTitulo') returning_values :o;
    execute procedure prop(o, 7, 'btTitle');
    execute procedure prop(o, 20, '60');
    execute procedure prop(o, 28, '0');
    execute procedure objeto(r, 1, 2, 'RLReciboBandDetalhe') returning_values :o;
    execute procedure prop(o, 7, 'btDetail');
    execute procedure prop(o, 20, '16');
    execute procedure prop(o, 28, '60');
    execute procedure objeto(r, 1, 3, 'RLReciboBandResumo') returning_values :o;
    execute procedure prop(o, 7, 'btSummary');
    execute procedure prop(o, 20, '60');
    execute procedure prop(o, 28, '76');
    execute procedure objeto(r, 5, 4, 'RLReciboLabelTitulo') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboBandTitulo');
    execute procedure prop(o, 9, 'Recibo');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 18, '14');
    execute procedure prop(o, 1, 'taCenter');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 28, '4');
    execute procedure objeto(r, 7, 5, 'RLReciboDBTextPessoa') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboBandTitulo');
    execute procedure prop(o, 10, 'PESSOA');
    execute procedure prop(o, 27, 'Recebemos de: ');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '34');
    execute procedure prop(o, 31, '500');
    execute procedure objeto(r, 7, 6, 'RLReciboDBTextData') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboBandTitulo');
    execute procedure prop(o, 10, 'DATA');
    execute procedure prop(o, 27, 'Data: ');
    execute procedure prop(o, 22, '560');
    execute procedure prop(o, 28, '34');
    execute procedure prop(o, 31, '150');
    execute procedure objeto(r, 7, 7, 'RLReciboDBTextDescricao') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboBandDetalhe');
    execute procedure prop(o, 10, 'DESCRICAO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 31, '560');
    execute procedure objeto(r, 7, 8, 'RLReciboDBTextTotal') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboBandDetalhe');
    execute procedure prop(o, 10, 'TOTAL');
    execute procedure prop(o, 22, '568');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 31, '140');
    execute procedure objeto(r, 17, 9, 'RLReciboDBResultTotal') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboBandResumo');
    execute procedure prop(o, 10, 'TOTAL');
    execute procedure prop(o, 39, 'riSum');
    execute procedure prop(o, 27, 'Valor total: ');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '8');
    execute procedure objeto(r, 5, 10, 'RLReciboLabelAssinatura') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboBandResumo');
    execute procedure prop(o, 9, 'Assinatura: ______________________________');
    execute procedure prop(o, 22, '300');
    execute procedure prop(o, 28, '36');
  end

  if (not exists (select 1 from relatorios where modulo = 'COLMEIA' and titulo = 'Recibo de mensalidades'
                  and menu = '' and submenu = '')) then
  begin
    insert into relatorios (titulo, menu, submenu, modulo, sql, cabecalho)
      values ('Recibo de mensalidades', '', '', 'COLMEIA',
              'select ca.id, ca.data, p.nome as pessoa, c.descricao, c.vencimento, c.total from caixa ca inner join contas c on c.idcaixa = ca.id and c.idtipoorigem = 1 inner join mensalidades m on m.id = c.idorigem left join pessoas p on p.id = ca.idpessoa where ca.id = <IDCAIXA> order by m.referencia, c.id', 'True')
      returning id into :r;
    execute procedure objeto(r, 0, 0, 'RLReport1') returning_values :o;
    execute procedure prop(o, 43, 'poPortrait');
    execute procedure prop(o, 17, 'Arial');
    execute procedure prop(o, 18, '9');
    execute procedure objeto(r, 1, 1, 'RLReciboMensBandTitulo') returning_values :o;
    execute procedure prop(o, 7, 'btTitle');
    execute procedure prop(o, 20, '60');
    execute procedure prop(o, 28, '0');
    execute procedure objeto(r, 1, 2, 'RLReciboMensBandDetalhe') returning_values :o;
    execute procedure prop(o, 7, 'btDetail');
    execute procedure prop(o, 20, '16');
    execute procedure prop(o, 28, '60');
    execute procedure objeto(r, 1, 3, 'RLReciboMensBandResumo') returning_values :o;
    execute procedure prop(o, 7, 'btSummary');
    execute procedure prop(o, 20, '60');
    execute procedure prop(o, 28, '76');
    execute procedure objeto(r, 5, 4, 'RLReciboMensLabelTitulo') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboMensBandTitulo');
    execute procedure prop(o, 9, 'Recibo de mensalidades');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 18, '14');
    execute procedure prop(o, 1, 'taCenter');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 31, '718');
    execute procedure prop(o, 28, '4');
    execute procedure objeto(r, 7, 5, 'RLReciboMensDBTextPessoa') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboMensBandTitulo');
    execute procedure prop(o, 10, 'PESSOA');
    execute procedure prop(o, 27, 'Recebemos de: ');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '34');
    execute procedure prop(o, 31, '500');
    execute procedure objeto(r, 7, 6, 'RLReciboMensDBTextData') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboMensBandTitulo');
    execute procedure prop(o, 10, 'DATA');
    execute procedure prop(o, 27, 'Data: ');
    execute procedure prop(o, 22, '560');
    execute procedure prop(o, 28, '34');
    execute procedure prop(o, 31, '150');
    execute procedure objeto(r, 7, 7, 'RLReciboMensDBTextDescricao') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboMensBandDetalhe');
    execute procedure prop(o, 10, 'DESCRICAO');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 31, '460');
    execute procedure objeto(r, 7, 8, 'RLReciboMensDBTextVencimento') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboMensBandDetalhe');
    execute procedure prop(o, 10, 'VENCIMENTO');
    execute procedure prop(o, 22, '468');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 31, '90');
    execute procedure objeto(r, 7, 9, 'RLReciboMensDBTextTotal') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboMensBandDetalhe');
    execute procedure prop(o, 10, 'TOTAL');
    execute procedure prop(o, 22, '566');
    execute procedure prop(o, 28, '1');
    execute procedure prop(o, 31, '140');
    execute procedure objeto(r, 17, 10, 'RLReciboMensDBResultTotal') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboMensBandResumo');
    execute procedure prop(o, 10, 'TOTAL');
    execute procedure prop(o, 39, 'riSum');
    execute procedure prop(o, 27, 'Valor total: ');
    execute procedure prop(o, 15, 'TRUE');
    execute procedure prop(o, 22, '0');
    execute procedure prop(o, 28, '8');
    execute procedure objeto(r, 5, 11, 'RLReciboMensLabelAssinatura') returning_values :o;
    execute procedure prop(o, 33, 'RLReciboMensBandResumo');
    execute procedure prop(o, 9, 'Assinatura: ______________________________');
    execute procedure prop(o, 22, '300');
    execute procedure prop(o, 28, '36');
  end
end^

set term ; ^
