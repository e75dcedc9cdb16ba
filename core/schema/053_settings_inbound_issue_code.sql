-- The financial code of the issue movement of the payables that inbound documents create. A
-- database that already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('SELLER_CODFIN_EMISSAO_TOPA', 'S', '', 'CÓDIGO FINANCEIRO DE EMISSÃO DOS TÍTULOS A PAGAR DAS NOTAS DE ENTRADA', 'VoqMarn')
ON CONFLICT DO NOTHING;
