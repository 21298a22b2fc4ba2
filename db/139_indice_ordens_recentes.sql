-- The service orders list shows the newest orders first: a descending index on the key lets it read its
-- first screen by walking the newest orders instead of sorting every order with its receivable.
create descending index ix_ordens_servico_id_desc on ordens_servico (id);
