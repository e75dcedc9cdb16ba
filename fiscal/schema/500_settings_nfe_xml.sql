-- What the NF-e builder and its schema check read besides the document: the folder of a newer
-- schema package, and the technical responsible written in infRespTec (per branch when a
-- branch has its own rows). A database that already holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('NFE_XSD_PATH', 'S', '', 'Pasta dos esquemas da NF-e (vazio: os instalados com o programa)', 'VoqMarn'),
  ('NFE_RESP_TEC_CNPJ', 'S', '', 'CNPJ do responsável técnico pelo sistema emissor da NF-e', 'VoqMarn'),
  ('NFE_RESP_TEC_CONTATO', 'S', '', 'Nome do contato do responsável técnico da NF-e', 'VoqMarn'),
  ('NFE_RESP_TEC_EMAIL', 'S', '', 'E-mail do responsável técnico da NF-e', 'VoqMarn'),
  ('NFE_RESP_TEC_FONE', 'S', '', 'Telefone do responsável técnico da NF-e', 'VoqMarn')
ON CONFLICT DO NOTHING;
