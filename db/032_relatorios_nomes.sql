-- Object names are looked up by name when references are renamed and when other reports are checked
-- for a name about to be taken.
create index ix_relobjetos_nome on relobjetos (nome);
