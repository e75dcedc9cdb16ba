-- Settings the carrier and seller cards read: the input masks of the carrier's two documents for
-- a company and for a person (empty: no mask) and the names of the sellers' three custom goals.
-- A database that already holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('MASK_DOCU_01_ENTERPRISE', 'S', '', 'Máscara do primeiro documento (CNPJ) da pessoa jurídica', 'VoqMarn'),
  ('MASK_DOCU_02_ENTERPRISE', 'S', '', 'Máscara do segundo documento (IE) da pessoa jurídica', 'VoqMarn'),
  ('MASK_DOCU_01_PERSON', 'S', '', 'Máscara do primeiro documento (CPF) da pessoa física', 'VoqMarn'),
  ('MASK_DOCU_02_PERSON', 'S', '', 'Máscara do segundo documento da pessoa física', 'VoqMarn'),
  ('SELLER_META_1_NOME', 'S', '', 'Nomenclatura para a meta 1 de vendas por vendedor', 'VoqMarn'),
  ('SELLER_META_2_NOME', 'S', '', 'Nomenclatura para a meta 2 de vendas por vendedor', 'VoqMarn'),
  ('SELLER_META_3_NOME', 'S', '', 'Nomenclatura para a meta 3 de vendas por vendedor', 'VoqMarn')
ON CONFLICT DO NOTHING;
