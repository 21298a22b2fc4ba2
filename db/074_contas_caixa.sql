-- Accounts and the cash entries that settle them. The payment date is the settling entry's day (it was
-- the day the link was written, so a payment booked for yesterday read as paid today). The link moves
-- only while a booking says so (ALTINTERNO) or when its entry is deleted, only onto an existing entry and
-- an open account; a paid account's amounts stay as they were paid.

create or alter exception e_conta_caixa '<|Operação recusada para a conta.|>';

set term ^ ;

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
    new.datapagamento = coalesce((select data from caixa where id = new.idcaixa), new.datapagamento, current_date);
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

create or alter trigger contas_caixa for contas active before insert or update position 2
as
declare interno integer;
declare antigo integer;
begin
  interno = coalesce(cast(rdb$get_context('USER_SESSION', 'ALTINTERNO') as integer), 0);
  antigo = iif(inserting, 0, old.idcaixa);
  if (new.idcaixa <> antigo) then
  begin
    if (not (interno = 1
             or (new.idcaixa = 0 and antigo = coalesce(cast(rdb$get_context('USER_TRANSACTION', 'CAIXA_EXCLUIDO') as integer), 0)))) then
      exception e_conta_caixa '<|A quitação de uma conta só pode ser feita ou desfeita pelo pagamento ou pelo estorno!|>';
    if (new.idcaixa > 0 and antigo > 0) then
      exception e_conta_caixa '<|A conta selecionada já foi quitada por outro lançamento de caixa!|>';
    if (new.idcaixa > 0 and not exists(select 1 from caixa where id = new.idcaixa)) then
      exception e_conta_caixa '<|O lançamento de caixa da quitação não existe!|>';
  end
  else if (updating and old.idcaixa > 0 and interno <> 1
           and (new.valor <> old.valor or new.multa <> old.multa or new.juros <> old.juros
                or new.desconto <> old.desconto)) then
    exception e_conta_caixa '<|A conta selecionada já foi quitada! Não é possível alterar os seus valores!|>';
end^

set term ; ^
