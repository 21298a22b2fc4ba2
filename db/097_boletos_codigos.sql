-- Boletos: codes kept as variable text, so they read back as stored whatever the connection's
-- character set; what the slip prints as the issuer's bank lays it out (nosso número with its digit,
-- agency and code) and its Pix payload, fixed at issue like the codes; the printing run that last
-- printed it; and an account's boleto follows changes of its amount or due date.

alter table boletos alter codigobarras type varchar(44);
alter table boletos alter linhadigitavel type varchar(47);
alter table boletos add nossonumerotexto varchar(30);
alter table boletos add agenciacodigo varchar(40);
-- The static Pix QR code for the same amount; null when the settings have no Pix key.
alter table boletos add pix varchar(512);
-- Every issuing run takes a number and marks the boletos it issued or reprinted: the report prints one run.
alter table boletos add lote integer;
create index ix_boletos_lote on boletos (lote);
create sequence gen_boletos_lote;

set term ^ ;

-- A boleto still in the office no longer matches an account whose amount or due date changed: it is
-- cancelled and the next issue numbers a new one. One the bank holds would charge the old values, so
-- the change is refused until it is cancelled. Paying the account (fine, interest, discount) is no
-- such change.
create or alter trigger contas_boleto_altera for contas active after update position 5
as
begin
  if (coalesce(new.idcaixa, 0) = 0
      and (new.valor is distinct from old.valor or new.vencimento is distinct from old.vencimento)) then
  begin
    if (exists(select 1 from boletos where idconta = new.id and status in (2, 3))) then
      exception e_boleto '<|Esta conta possui boleto registrado no banco! Cancele o boleto antes de alterar o valor ou o vencimento.|>';
    update boletos set status = 4 where idconta = new.id and status = 1;
  end
end^

set term ; ^

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Mensalidades - Gerar boletos', 'FrmMensalidades', 'Gerarboletos1') matching (formulario, controle);

-- The barcode property also takes the bank slip's Interleaved 2 of 5 and the Pix QR code.
update reltipopropriedade set descricao = 'bcCodaBar, bcCode128A, bcCode2OF5Industry, bcCode2OF5Interleaved, bcCode39, bcEAN128A, bcEAN13 ou bcQRCode.'
  where id = 40;

-- The stored report "Boleto": one page per boleto of an issuing run (<IDREF>), the payer's receipt with
-- the Pix QR code above, the bank's part (ficha de compensação) with the barcode below. In no menu
-- (right "SemMenu"); one already present (same title, no menu) is left as it is.
set term ^ ;

execute block as
  declare r integer;
  declare o integer;
  declare n integer = 0;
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
  -- A control on the page's band: kind (5 label, 7 field, 15 line, 19 field barcode), text or field,
  -- box, font size, bold.
  declare procedure controle (idrelatorio integer, ordem integer, tipo integer, valor varchar(300) character set win1252,
                              esquerda integer, topo integer, largura integer, altura integer, fonte integer,
                              negrito smallint) returns (id integer) as
  begin
    insert into relobjetos (idrelatorio, idtipo, ordem, nome)
      values (:idrelatorio, :tipo, :ordem, 'RLBoleto' || :ordem) returning id into :id;
    insert into relpropriedades (idobjeto, idtipo, valor) values (:id, 33, 'RLBoletoBanda');
    if (valor <> '') then
      insert into relpropriedades (idobjeto, idtipo, valor)
        values (:id, case when :tipo = 5 then 9 else 10 end, :valor);
    insert into relpropriedades (idobjeto, idtipo, valor) values (:id, 22, :esquerda);
    insert into relpropriedades (idobjeto, idtipo, valor) values (:id, 28, :topo);
    insert into relpropriedades (idobjeto, idtipo, valor) values (:id, 31, :largura);
    insert into relpropriedades (idobjeto, idtipo, valor) values (:id, 20, :altura);
    if (fonte > 0) then
      insert into relpropriedades (idobjeto, idtipo, valor) values (:id, 18, :fonte);
    if (negrito = 1) then
      insert into relpropriedades (idobjeto, idtipo, valor) values (:id, 15, 'TRUE');
  end
begin
  if (exists (select 1 from relatorios where modulo = 'COLMEIA' and titulo = 'Boleto' and menu = '' and submenu = '')) then
    exit;
  insert into relatorios (titulo, menu, submenu, modulo, sql, cabecalho)
    values ('Boleto', '', '', 'COLMEIA',
            'select b.id, b.nossonumero, b.nossonumerotexto, b.agenciacodigo, b.valor, b.vencimento, b.emissao, '
            || 'b.codigobarras, b.pix, lpad(b.banco, 3, ''0'') || case b.banco when 1 then ''-9'' when 104 then ''-0'' '
            || 'when 748 then ''-X'' when 756 then ''-0'' else '''' end as banco, '
            || 'substring(b.linhadigitavel from 1 for 5) || ''.'' || substring(b.linhadigitavel from 6 for 5) || '' '' || '
            || 'substring(b.linhadigitavel from 11 for 5) || ''.'' || substring(b.linhadigitavel from 16 for 6) || '' '' || '
            || 'substring(b.linhadigitavel from 22 for 5) || ''.'' || substring(b.linhadigitavel from 27 for 6) || '' '' || '
            || 'substring(b.linhadigitavel from 33 for 1) || '' '' || substring(b.linhadigitavel from 34 for 14) as linha, '
            || 'c.codigo as documento, c.descricao, p.nome as pagador, '
            || 'coalesce(p.cpf, '''') as documentopagador, '
            || 'cf.nome || '' - CNPJ '' || coalesce(cf.cnpj, '''') as beneficiario, '
            || 'iif(b.pix is null, '''', ''Pague com Pix'') as textopix, '
            || 'coalesce((select first 1 ''Após o vencimento cobrar multa de R$ '' || replace(cast(vm.multa as varchar(20)), ''.'', '','') '
            || '|| '' e juros de '' || replace(cast(cast(vm.juros as numeric(15,2)) as varchar(20)), ''.'', '','') || ''% ao dia.'' '
            || 'from mensalidades m join valor_mensalidade vm on vm.areamin <= m.area and vm.areamax >= m.area '
            || 'and vm.colaboradoresmin <= m.colaboradores and vm.colaboradoresmax >= m.colaboradores '
            || 'where cf.aplicamultajuros = ''True'' and c.idtipoorigem = 1 and m.id = c.idorigem '
            || 'order by vm.areamin desc, vm.colaboradoresmin desc, vm.id), ''Não receber após o vencimento.'') as instrucoes '
            || 'from boletos b inner join contas c on c.id = b.idconta left join pessoas p on p.id = c.idpessoa '
            || 'inner join configuracoes cf on cf.modulo = ''COLMEIA'' '
            || 'where b.lote = <IDREF> order by p.nome, b.nossonumero', 'False')
    returning id into :r;
  execute procedure objeto(r, 0, 0, 'RLReport1') returning_values :o;
  execute procedure prop(o, 43, 'poPortrait');
  execute procedure prop(o, 17, 'Arial');
  execute procedure prop(o, 18, '8');
  execute procedure objeto(r, 1, 1, 'RLBoletoBanda') returning_values :o;
  execute procedure prop(o, 7, 'btDetail');
  execute procedure prop(o, 20, '1000');
  execute procedure prop(o, 28, '0');
  n = 10;
  -- The payer's receipt.
  execute procedure controle(r, n + 1, 5, 'Recibo do Pagador', 0, 0, 300, 20, 12, 1) returning_values :o;
  execute procedure controle(r, n + 2, 7, 'BANCO', 0, 30, 60, 20, 12, 1) returning_values :o;
  execute procedure controle(r, n + 3, 7, 'LINHA', 200, 30, 518, 20, 11, 1) returning_values :o;
  execute procedure controle(r, n + 4, 7, 'BENEFICIARIO', 0, 60, 718, 16, 0, 0) returning_values :o;
  execute procedure prop(o, 27, 'Beneficiário: ');
  execute procedure controle(r, n + 5, 7, 'AGENCIACODIGO', 0, 80, 340, 16, 0, 0) returning_values :o;
  execute procedure prop(o, 27, 'Agência / Código do beneficiário: ');
  execute procedure controle(r, n + 6, 7, 'NOSSONUMEROTEXTO', 360, 80, 358, 16, 0, 0) returning_values :o;
  execute procedure prop(o, 27, 'Nosso número: ');
  execute procedure controle(r, n + 7, 7, 'PAGADOR', 0, 100, 500, 16, 0, 0) returning_values :o;
  execute procedure prop(o, 27, 'Pagador: ');
  execute procedure controle(r, n + 8, 7, 'DESCRICAO', 0, 120, 500, 16, 0, 0) returning_values :o;
  execute procedure prop(o, 27, 'Referente a: ');
  execute procedure controle(r, n + 9, 7, 'VENCIMENTO', 0, 140, 200, 16, 0, 1) returning_values :o;
  execute procedure prop(o, 27, 'Vencimento: ');
  execute procedure prop(o, 32, 'dd/mm/yyyy');
  execute procedure controle(r, n + 10, 7, 'VALOR', 220, 140, 200, 16, 0, 1) returning_values :o;
  execute procedure prop(o, 27, 'Valor: R$ ');
  execute procedure prop(o, 32, '#,##0.00');
  execute procedure controle(r, n + 11, 7, 'TEXTOPIX', 560, 100, 158, 16, 0, 1) returning_values :o;
  execute procedure controle(r, n + 12, 19, 'PIX', 568, 120, 140, 140, 0, 0) returning_values :o;
  execute procedure prop(o, 40, 'bcQRCode');
  execute procedure prop(o, 46, 'boNone');
  execute procedure controle(r, n + 13, 15, '', 0, 290, 718, 2, 0, 0) returning_values :o;
  execute procedure prop(o, 47, 'dkLine');
  execute procedure controle(r, n + 14, 5, 'Corte aqui', 560, 294, 158, 14, 7, 0) returning_values :o;
  -- The bank's part.
  execute procedure controle(r, n + 20, 7, 'BANCO', 0, 330, 60, 20, 12, 1) returning_values :o;
  execute procedure controle(r, n + 21, 7, 'LINHA', 200, 330, 518, 20, 11, 1) returning_values :o;
  execute procedure controle(r, n + 22, 5, 'Local de pagamento: pagável em qualquer banco até o vencimento', 0, 360, 520, 16, 0, 0) returning_values :o;
  execute procedure controle(r, n + 23, 7, 'VENCIMENTO', 530, 360, 188, 16, 0, 1) returning_values :o;
  execute procedure prop(o, 27, 'Vencimento: ');
  execute procedure prop(o, 32, 'dd/mm/yyyy');
  execute procedure controle(r, n + 24, 7, 'BENEFICIARIO', 0, 380, 520, 16, 0, 0) returning_values :o;
  execute procedure prop(o, 27, 'Beneficiário: ');
  execute procedure controle(r, n + 25, 7, 'AGENCIACODIGO', 530, 380, 188, 16, 0, 0) returning_values :o;
  execute procedure controle(r, n + 26, 7, 'EMISSAO', 0, 400, 200, 16, 0, 0) returning_values :o;
  execute procedure prop(o, 27, 'Data do documento: ');
  execute procedure prop(o, 32, 'dd/mm/yyyy');
  execute procedure controle(r, n + 27, 7, 'DOCUMENTO', 210, 400, 150, 16, 0, 0) returning_values :o;
  execute procedure prop(o, 27, 'Nº do documento: ');
  execute procedure controle(r, n + 28, 7, 'NOSSONUMEROTEXTO', 530, 400, 188, 16, 0, 0) returning_values :o;
  execute procedure controle(r, n + 29, 7, 'VALOR', 530, 420, 188, 16, 0, 1) returning_values :o;
  execute procedure prop(o, 27, 'Valor do documento: R$ ');
  execute procedure prop(o, 32, '#,##0.00');
  execute procedure controle(r, n + 30, 7, 'INSTRUCOES', 0, 440, 520, 32, 0, 0) returning_values :o;
  execute procedure prop(o, 27, 'Instruções: ');
  execute procedure controle(r, n + 31, 7, 'PAGADOR', 0, 480, 520, 16, 0, 0) returning_values :o;
  execute procedure prop(o, 27, 'Pagador: ');
  execute procedure controle(r, n + 32, 19, 'CODIGOBARRAS', 0, 510, 390, 50, 0, 0) returning_values :o;
  execute procedure prop(o, 40, 'bcCode2OF5Interleaved');
  execute procedure prop(o, 46, 'boNone');
  execute procedure controle(r, n + 33, 5, 'Ficha de Compensação', 560, 520, 158, 16, 0, 1) returning_values :o;
end^

set term ; ^
