-- The installation's note procedures after an invoicing run: derive a document from each new
-- one, and mask it. A database that already holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('ZPT_DUPLICAR_NF_FATURAMENTO', 'S', '0', '', 'VoqMarn'),
  ('ZPT_MASCARA_AUTOMATICA', 'S', '0', '', 'VoqMarn')
ON CONFLICT DO NOTHING;
