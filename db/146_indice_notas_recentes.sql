-- The fiscal notes list shows the newest notes first: a descending index on the key lets it read its
-- first screen without sorting every note.
create descending index ix_notas_id_desc on notas (id);
