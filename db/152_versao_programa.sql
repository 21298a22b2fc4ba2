-- The program file kept in the settings row for the other workstations now travels with its dotted
-- version and the maker's signature; the version number outgrows a small integer.
alter table configuracoes alter column versaoexe type integer;
alter table configuracoes add versaoprograma varchar(30);
alter table configuracoes add assinaturaexe varchar(128);
