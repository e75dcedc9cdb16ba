-- The inbound document cancellation's switch: "1" deletes the document's payables with it. A
-- database that already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('ERP_FIIN_DROP_TOPA', 'S', '', 'Exclui os títulos a pagar da nota fiscal de entrada ao excluí-la (1 = sim)', 'VoqMarn')
ON CONFLICT DO NOTHING;
