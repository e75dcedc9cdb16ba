-- The address of the help document on the GTIN that the product card's "O que é GTIN?" button
-- opens; empty opens nothing. A database that already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('PROD_GTIN_AJUDA_URL', 'S', '',
   'Endereço do documento de ajuda sobre o GTIN aberto pelo cadastro de produtos', 'VoqMarn')
ON CONFLICT DO NOTHING;
