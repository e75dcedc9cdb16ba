-- The fiscal history register for the code routines: three-digit codes with no prefix, the
-- search and list-print caption. The next-code and reservation routines read a record's code
-- from `hifs_pkey`, the code filled to five characters as the register's typed codes are
-- (so that "7", "007" and "00007" are the same code there); the key of a history stays
-- `hifs_id`.
ALTER TABLE Historicos_Fiscais
  ADD COLUMN IF NOT EXISTS hifs_pkey citext
  GENERATED ALWAYS AS (lpad(btrim(hifs_code::text), 5, '0')::citext) STORED;
CREATE INDEX IF NOT EXISTS historicos_fiscais_pkey_idx ON Historicos_Fiscais (hifs_pkey);

INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Historicos_Fiscais', 'hifs', 3, 'Históricos e Exceções Fiscais', 0)
ON CONFLICT DO NOTHING;
