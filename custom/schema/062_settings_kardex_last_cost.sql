-- The movement types whose kardex entry rows give a product's last purchase cost in the
-- installations that take it from the kardex (keys separated by "|", no blanks). A database
-- that already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('TROSKANE_MOTY_ULT_CUSTO_KARDEX', 'S', '', 'TIPOS DE MOVIMENTO (CHAVES SEPARADAS POR |) DAS ENTRADAS DO KARDEX QUE DÃO O ÚLTIMO CUSTO', 'VoqMarn')
ON CONFLICT DO NOTHING;
