-- The usual kinds of dependent, so that a new installation can register dependents at once. A kind the
-- office already typed in (whatever its case or accents) is kept and not repeated.

set term ^ ;

execute block as
  declare tipo varchar(100) character set win1252;
begin
  for select t.tipo from (
        select cast('Cônjuge' as varchar(100) character set win1252) as tipo from rdb$database
        union all select 'Filho(a)' from rdb$database
        union all select 'Pai' from rdb$database
        union all select 'Mãe' from rdb$database
        union all select 'Enteado(a)' from rdb$database
        union all select 'Outro' from rdb$database) t
      into :tipo do
    if (not exists(select 1 from tipo_dependente d
                   where trim(d.descricao) collate win_ptbr = :tipo collate win_ptbr)) then
      insert into tipo_dependente (descricao) values (:tipo);
end^

set term ; ^

-- The message of a second fee for the same associate and month, misspelt before.
create or alter exception e_mensalidade_duplicada
  '<|Já existe uma mensalidade para este associado com esta mesma referência!|>';
