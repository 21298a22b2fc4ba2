-- Account codes come from a generator: the highest code plus one, read inside the inserting transaction,
-- gave two workstations making fees at the same moment the same code.

create sequence gen_contas_codigo;

set term ^ ;

-- Starts the generator at the highest code in use, so the next code is above every existing one.
execute block as
declare maior integer;
begin
  select coalesce(max(codigo), 0) from contas into :maior;
  maior = gen_id(gen_contas_codigo, maior - gen_id(gen_contas_codigo, 0));
end^

-- Derived amounts of an account. `saldo` is above 0 exactly while no cash entry settles the account;
-- the payment date is the day the cash entry was attached unless the writer gives it. An account written
-- without a code takes the generator's next one.
create or alter trigger contas_calcula for contas active before insert or update position 0
as
begin
  new.valor = coalesce(new.valor, 0);
  new.multa = coalesce(new.multa, 0);
  new.juros = coalesce(new.juros, 0);
  new.desconto = coalesce(new.desconto, 0);
  new.idcaixa = coalesce(new.idcaixa, 0);
  new.idtipoorigem = coalesce(new.idtipoorigem, 0);
  new.total = new.valor + new.multa + new.juros - new.desconto;
  if (new.idcaixa > 0) then
  begin
    new.saldo = 0;
    new.valorpago = new.total;
    if (inserting) then
      new.datapagamento = coalesce(new.datapagamento, current_date);
    else if (new.idcaixa <> old.idcaixa and new.datapagamento is not distinct from old.datapagamento) then
      new.datapagamento = current_date;
  end
  else
  begin
    new.saldo = new.total;
    new.valorpago = 0;
    new.datapagamento = null;
  end
  if (inserting and coalesce(new.codigo, 0) = 0) then
    new.codigo = gen_id(gen_contas_codigo, 1);
end^

set term ; ^
