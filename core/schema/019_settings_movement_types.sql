-- The default movement types of sales orders and budgets. A database that already holds a key
-- keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('VIVI_MOTY_DEFAULT', 'S', '', '', 'VoqMarn'),
  ('SEBU_MOTY_DEFAULT', 'S', '', '', 'VoqMarn')
ON CONFLICT DO NOTHING;
