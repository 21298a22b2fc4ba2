-- The fee routines the program calls by name: making fees and bringing fines and interest up to date.

set term ^ ;

-- Standard amount of an associate's fee for a reference month, in this order: the special fee in force
-- on the reference's first day, else the associate's own amount, else the band covering his total area
-- and number of workers (ends included; among overlapping bands, the one with the highest minimums).
-- Zero when none applies.
create or alter procedure valor_padrao_mensalidade (idpessoa integer, referencia date, area numeric(15,4),
                                                     colaboradores integer, individual numeric(15,2))
returns (valor numeric(15,2), idespecial integer)
as
begin
  valor = 0;
  idespecial = 0;
  select first 1 id, valor from mensalidades_especiais
  where idpessoa = :idpessoa and inicio <= :referencia and fim >= :referencia
  order by inicio, fim
  into :idespecial, :valor;
  if (coalesce(valor, 0) <= 0) then
  begin
    idespecial = 0;
    valor = coalesce(individual, 0);
  end
  if (valor <= 0) then
  begin
    valor = 0;
    select first 1 valor from valor_mensalidade
    where areamin <= :area and areamax >= :area and colaboradoresmin <= :colaboradores
      and colaboradoresmax >= :colaboradores
    order by areamin desc, colaboradoresmin desc, id
    into :valor;
    valor = coalesce(valor, 0);
  end
  suspend;
end^

-- Due date of a reference month: the given day of the following month (the month's last day when it is
-- shorter), moved to Monday when it falls on a weekend.
create or alter function vencimento_mensalidade (referencia date, dia integer)
returns date
as
declare proximo date;
declare d date;
begin
  proximo = dateadd(1 month to dateadd(1 - extract(day from referencia) day to referencia));
  d = dateadd(minvalue(maxvalue(coalesce(dia, 10), 1), 31) - 1 day to proximo);
  if (extract(month from d) <> extract(month from proximo)) then
    d = dateadd(-1 day to dateadd(1 month to proximo));
  if (extract(weekday from d) = 6) then
    d = dateadd(2 day to d);
  else if (extract(weekday from d) = 0) then
    d = dateadd(1 day to d);
  return d;
end^

-- Makes the fees an active associate lacks and returns how many it inserted (`inseridos`).
-- With two dates: the months from the first date's month to the last date's month.
-- Without dates: the months after his latest fee up to the current month, or the current month alone
-- when he has no fee up to now. Months that already have a fee are skipped (also when another
-- workstation inserts the same fee at the same moment), and so are months worth nothing.
-- The four last arguments are not used.
create or alter procedure geramensalidade (idpessoa integer, inicio date, fim date,
                                           reservado1 integer, reservado2 integer,
                                           reservado3 integer, reservado4 integer)
returns (inseridos integer)
as
declare associado varchar(5);
declare status smallint;
declare individual numeric(15,2);
declare mes_atual date;
declare primeiro date;
declare ultimo date;
declare ref date;
declare ultima date;
declare dia integer;
declare propriedades integer;
declare area numeric(15,4);
declare colaboradores integer;
declare valor numeric(15,2);
declare idespecial integer;
declare meses integer;
begin
  inseridos = 0;
  select associado, status, mensalidade from pessoas where id = :idpessoa
  into :associado, :status, :individual;
  if (associado is distinct from 'True' or status is distinct from 1) then
  begin
    suspend;
    exit;
  end
  mes_atual = dateadd(1 - extract(day from current_date) day to current_date);
  if (inicio is null and fim is null) then
  begin
    if (exists(select 1 from mensalidades where idpessoa = :idpessoa and referencia = :mes_atual)) then
    begin
      suspend;
      exit;
    end
    -- Usually last month's fee is there: one look in the unique index, whatever the history.
    if (exists(select 1 from mensalidades where idpessoa = :idpessoa
                                            and referencia = dateadd(-1 month to :mes_atual))) then
      ultima = dateadd(-1 month to mes_atual);
    else
      select max(m.referencia) from contas c join mensalidades m on m.id = c.idorigem
      where c.idpessoa = :idpessoa and c.idtipoorigem = 1 and m.referencia <= :mes_atual
      into :ultima;
    primeiro = coalesce(dateadd(1 month to ultima), mes_atual);
    ultimo = mes_atual;
  end
  else
  begin
    primeiro = coalesce(inicio, fim);
    ultimo = coalesce(fim, inicio);
    if (primeiro > ultimo) then
    begin
      ref = primeiro;
      primeiro = ultimo;
      ultimo = ref;
    end
    primeiro = dateadd(1 - extract(day from primeiro) day to primeiro);
    ultimo = dateadd(1 - extract(day from ultimo) day to ultimo);
  end
  meses = datediff(month from primeiro to ultimo) + 1;
  if (meses > 1200) then
    exception e_cadastro '<|O período informado para a geração de mensalidades é longo demais!|>';

  select count(*), coalesce(sum(area), 0), coalesce(sum(colaboradores), 0) from propriedades
  where idpessoa = :idpessoa and status = 1
  into :propriedades, :area, :colaboradores;
  dia = 10;
  select first 1 vencimento from configuracoes order by iif(modulo = 'COLMEIA', 0, 1), id into :dia;

  ref = primeiro;
  while (ref <= ultimo) do
  begin
    if (not exists(select 1 from mensalidades where idpessoa = :idpessoa and referencia = :ref)) then
    begin
      select valor, idespecial from valor_padrao_mensalidade(:idpessoa, :ref, :area, :colaboradores, :individual)
      into :valor, :idespecial;
      if (valor > 0) then
      begin
        insert into mensalidades (idpessoa, referencia, vencimento, data, descricao, valorpadrao, desconto, valor,
                                  idusuario, propriedades, area, colaboradores, idmensalidadeespecial, status)
        values (:idpessoa, :ref, vencimento_mensalidade(:ref, :dia), :ref,
                'Mensalidade do mês de ' ||
                decode(extract(month from :ref), 1, 'janeiro', 2, 'fevereiro', 3, 'março', 4, 'abril', 5, 'maio',
                       6, 'junho', 7, 'julho', 8, 'agosto', 9, 'setembro', 10, 'outubro', 11, 'novembro',
                       'dezembro') || ' de ' || extract(year from :ref),
                :valor, 0, :valor, 0, :propriedades, :area, :colaboradores, :idespecial, 1);
        inseridos = inseridos + 1;
        when exception e_mensalidade_duplicada, gdscode unique_key_violation, gdscode no_dup do
        begin
          -- another workstation made this fee a moment ago
        end
      end
    end
    ref = dateadd(1 month to ref);
  end
  suspend;
end^

-- Brings the fine and the interest of an unpaid fee up to date, on its receivable: nothing while it is
-- not overdue; once overdue, the band's fine (a fixed amount, once) plus the band's daily interest
-- (percent of the amount still owed, per calendar day after the due date, simple, rounded to the cent).
-- The band is the one covering the area and number of workers recorded on the fee. A paid fee is left
-- as it was paid.
create or alter procedure reajustamensalidade (idmensalidade integer)
as
declare idconta integer;
declare idcaixa integer;
declare base numeric(15,2);
declare vencimento date;
declare referencia date;
declare area numeric(15,4);
declare colaboradores integer;
declare dias integer;
declare multa numeric(15,2);
declare taxa numeric(15,4);
declare achou smallint;
begin
  select c.id, c.idcaixa, c.valor - c.desconto, m.vencimento, m.referencia, m.area, m.colaboradores
  from mensalidades m
  join contas c on c.idorigem = m.id and c.idtipoorigem = 1
  where m.id = :idmensalidade
  into :idconta, :idcaixa, :base, :vencimento, :referencia, :area, :colaboradores;
  if (idconta is null) then
    exception e_cadastro '<|A mensalidade informada não existe ou não possui conta a receber!|>';
  if (idcaixa > 0) then
    exit;
  dias = current_date - vencimento;
  if (dias <= 0) then
  begin
    update contas set multa = 0, juros = 0 where id = :idconta and (multa <> 0 or juros <> 0);
    exit;
  end
  achou = 0;
  select first 1 1, multa, juros from valor_mensalidade
  where areamin <= :area and areamax >= :area and colaboradoresmin <= :colaboradores
    and colaboradoresmax >= :colaboradores
  order by areamin desc, colaboradoresmin desc, id
  into :achou, :multa, :taxa;
  if (achou = 0) then
    exception e_cadastro '<|Nenhum tipo de valor de mensalidade abrange a mensalidade de '
      || lpad(extract(month from referencia), 2, '0') || '/' || extract(year from referencia)
      || ' (área: ' || replace(cast(area as varchar(20)), '.', ',') || ' ha, colaboradores: ' || colaboradores
      || ')!|>';
  update contas set multa = :multa, juros = cast(:base * :taxa * :dias / 100 as numeric(15,2))
  where id = :idconta;
end^

set term ; ^
