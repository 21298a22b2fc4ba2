-- The accounts lists, the chart's codes and deletions as the database guards them, and the rights of the
-- accounts, chart and nature-type windows.

set term ^ ;

-- A chart code is levels of two digits joined by "."; the first level is 01 (credit) or 02 (debit), so
-- every item can be offered by one of the two lookups. A level holds at most 99 children.
create or alter trigger plano_contas_codigo for plano_contas active before insert or update position 1
as
begin
  if (not new.codigo similar to '0[12](.[0-9][0-9])*') then
    exception e_cadastro '<|O código do plano de contas deve começar por 01 (crédito) ou 02 (débito), seguido de níveis de dois dígitos separados por "."!|>';
end^

-- An item that accounts point at stays: deleting it would leave them classified under nothing.
create or alter trigger plano_contas_exclui for plano_contas active before delete position 0
as
begin
  if (exists(select 1 from contas where idplanocontas = old.id)) then
    exception e_cadastro '<|Este item do plano de contas está sendo usado em contas e não pode ser excluído!|>';
end^

set term ; ^

-- Every account with the texts the lists show; the payables and receivables views take their side of it.
create view ccontas as
select c.id, c.codigo, c.data, c.vencimento, c.valor, c.multa, c.juros, c.desconto, c.total, c.saldo, c.valorpago,
       c.idtipo, c.idtipoorigem, c.idorigem, c.idpessoa, c.idfornecedor, c.idplanocontas, c.descricao, c.idcaixa,
       c.idusuario,
       cast(lpad(c.codigo, 6, '0') as varchar(11)) as ccodigo,
       cast(trim(case c.idtipoorigem when 0 then 'Direta' when 1 then 'Mensalidade' when 2 then 'Ordem de serviço'
                 else '' end) as varchar(20)) as tipoorigem,
       cast(case c.idtipoorigem
              when 1 then 'Mensalidade ' || coalesce(upper(formatdatetime('mmm/yyyy', m.referencia)), '')
              when 2 then 'O.S. nº ' || c.idorigem
              else '' end as varchar(60)) as origem,
       cast(trim(case when c.idcaixa > 0 then iif(c.idtipo = 1, 'Recebida', 'Paga')
                      when c.vencimento < current_date then 'Em atraso'
                      else 'Em aberto' end) as varchar(20)) as dstatus,
       case when c.idcaixa > 0 then c.datapagamento end as datapagamento,
       cast(pc.codigo || ' - ' || coalesce(pc.descricao, '') as varchar(150)) as planocontas,
       f.razao as fornecedor,
       p.nome as pessoa
from contas c
left join mensalidades m on c.idtipoorigem = 1 and m.id = c.idorigem
left join plano_contas pc on pc.id = c.idplanocontas
left join fornecedores f on f.id = c.idfornecedor
left join pessoas p on p.id = c.idpessoa;

create view ccontas_pagar as
select id, codigo, data, vencimento, valor, multa, juros, desconto, total, saldo, valorpago, idtipo, idtipoorigem,
       idorigem, idpessoa, idfornecedor, idplanocontas, descricao, idcaixa, idusuario, ccodigo, tipoorigem, origem,
       dstatus, datapagamento, planocontas, fornecedor
from ccontas
where idtipo = 2;

create view ccontas_receber as
select id, codigo, data, vencimento, valor, multa, juros, desconto, total, saldo, valorpago, idtipo, idtipoorigem,
       idorigem, idpessoa, idfornecedor, idplanocontas, descricao, idcaixa, idusuario, ccodigo, tipoorigem, origem,
       dstatus, datapagamento, planocontas, pessoa
from ccontas
where idtipo = 1;

create index ix_contas_tipo_data on contas (idtipo, data);
create index ix_contas_planocontas on contas (idplanocontas);

update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Contas a pagar / receber - Novo', 'FrmContas', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Contas a pagar / receber - Alterar', 'FrmContas', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Contas a pagar / receber - Excluir', 'FrmContas', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Pagamento - Pagar e estornar contas', 'FrmCadPagamento', 'FrmCadPagamento') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Plano de contas - Novo', 'FrmPlanoContas', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Plano de contas - Alterar', 'FrmPlanoContas', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Plano de contas - Excluir', 'FrmPlanoContas', 'ToolButton3') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Tipos de natureza - Novo', 'FrmTipoNatureza', 'ToolButton1') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Tipos de natureza - Alterar', 'FrmTipoNatureza', 'ToolButton2') matching (formulario, controle);
update or insert into tipo_nivel_acesso (descricao, formulario, controle)
  values ('Tipos de natureza - Excluir', 'FrmTipoNatureza', 'ToolButton3') matching (formulario, controle);
