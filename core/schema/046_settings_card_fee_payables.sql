-- The financial code of the issue movement of the payables the program creates for a seller
-- or a card administrator. A database that already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('SELLER_CODFIN_EMISSAO', 'S', '', '', 'VoqMarn')
ON CONFLICT DO NOTHING;
