-- The people view gains `tipoprodutor`, shown by the party lookups of the service orders and notes:
-- "Produtor rural" for a person with at least one active rural property, "Não produtor" otherwise.
-- Every column it had stays where it was.
create or alter view cpessoas as
select p.id, p.status,
       cast(trim(case p.status when 1 then 'Ativo' when 9 then 'Inativo' when 0 then 'Excluído' else '' end)
            as varchar(10)) as dstatus,
       cast(lpad(p.codigo, 6, '0') as varchar(11)) as ccodigo,
       p.codigo, p.nome, p.cpf,
       cast(iif(p.associado = 'True', 'Sim', 'Não') as varchar(3)) as dassociado,
       p.telefone, p.celular, p.telcontato, p.email,
       (select count(*) from propriedades pr where pr.idpessoa = p.id and pr.status = 1) as propriedades,
       (select coalesce(sum(pr.colaboradores), 0) from propriedades pr where pr.idpessoa = p.id and pr.status = 1)
         as colaboradores,
       (select coalesce(sum(pr.area), 0) from propriedades pr where pr.idpessoa = p.id and pr.status = 1)
         as areatotal,
       ci.nome as cidade, cast(trim(coalesce(ci.uf, p.uf)) as varchar(2)) as uf,
       na.nome as naturalidade, tn.descricao as nacionalidade, tp.descricao as profissao,
       p.associado, p.geramensalidade, p.geraboleto, p.nascimento, p.dataassociacao,
       (select count(*) from contas c where c.idpessoa = p.id and c.idtipo = 1 and c.saldo > 0
                                          and c.vencimento < current_date) as contasematraso,
       (select coalesce(sum(c.saldo), 0) from contas c where c.idpessoa = p.id and c.idtipo = 1 and c.saldo > 0
                                                        and c.vencimento < current_date) as valorematraso,
       (select max(m.referencia) from contas c join mensalidades m on m.id = c.idorigem
        where c.idpessoa = p.id and c.idtipoorigem = 1 and c.idcaixa > 0) as ultimamensalidade,
       p.mensalidade,
       cast(iif(ad.id is null, 'Não', 'Sim') as varchar(3)) as dependente,
       ti.nome as titular, ad.idassociado as idtitular,
       p.rg, p.endereco, p.numero, p.complemento, p.bairro, p.codcidade, p.cep, p.habilitacao,
       cast(trim(iif(exists(select 1 from propriedades pr where pr.idpessoa = p.id and pr.status = 1),
                     'Produtor rural', 'Não produtor')) as varchar(20)) as tipoprodutor
from pessoas p
left join cidades ci on ci.codigo = p.codcidade
left join cidades na on na.codigo = p.codnaturalidade
left join tipo_nacionalidade tn on tn.id = p.idnacionalidade
left join tipo_profissao tp on tp.id = p.idtipoprofissao
left join associado_dependente ad on ad.iddependente = p.id
left join pessoas ti on ti.id = ad.idassociado;
