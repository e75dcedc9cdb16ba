-- The names of the ten sales goals of the customer card, shared by every branch. A database
-- that already holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('CUSTOMER_META_1_NOME', 'S', 'META 1', 'Nomenclatura para a meta 1 de faturamento por cliente', 'VoqMarn'),
  ('CUSTOMER_META_2_NOME', 'S', 'META 2', 'Nomenclatura para a meta 2 de faturamento por cliente', 'VoqMarn'),
  ('CUSTOMER_META_3_NOME', 'S', 'META 3', 'Nomenclatura para a meta 3 de faturamento por cliente', 'VoqMarn'),
  ('CUSTOMER_META_4_NOME', 'S', 'META 4', 'Nomenclatura para a meta 4 de faturamento por cliente', 'VoqMarn'),
  ('CUSTOMER_META_5_NOME', 'S', 'META 5', 'Nomenclatura para a meta 5 de faturamento por cliente', 'VoqMarn'),
  ('CUSTOMER_META_6_NOME', 'S', 'META 6', 'Nomenclatura para a meta 6 de faturamento por cliente', 'VoqMarn'),
  ('CUSTOMER_META_7_NOME', 'S', 'META 7', 'Nomenclatura para a meta 7 de faturamento por cliente', 'VoqMarn'),
  ('CUSTOMER_META_8_NOME', 'S', 'META 8', 'Nomenclatura para a meta 8 de faturamento por cliente', 'VoqMarn'),
  ('CUSTOMER_META_9_NOME', 'S', 'META 9', 'Nomenclatura para a meta 9 de faturamento por cliente', 'VoqMarn'),
  ('CUSTOMER_META_10_NOME', 'S', 'META 10', 'Nomenclatura para a meta 10 de faturamento por cliente', 'VoqMarn')
ON CONFLICT DO NOTHING;
