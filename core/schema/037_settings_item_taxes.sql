-- What enters the PIS and COFINS bases of an item: "1" switches each rule on. A database that
-- already holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('ERP_ADD_DA_BASE_PIS_COFINS', 'S', '0', '', 'VoqMarn'),
  ('ERP_ADD_FCPST_BASE_PIS_COFINS', 'S', '0', '', 'VoqMarn'),
  ('ERP_NOT_ICMS_BASE_PIS_COFINS', 'S', '0', '', 'VoqMarn')
ON CONFLICT DO NOTHING;
