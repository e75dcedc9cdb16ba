-- Settings the customer card reads: the authorisation for changing a saved customer's type and
-- the captions of the two document fields for each person kind. A database that already holds
-- a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('ERP_CLI_TC_SENHA', 'S', '0', 'Exige autorização para alterar o tipo de um cliente já cadastrado (1 = sim)', 'VoqMarn'),
  ('ERP_CULT_DOC01_PF_LABEL', 'S', 'CPF:', 'Legenda do primeiro documento do cliente pessoa física', 'VoqMarn'),
  ('ERP_CULT_DOC02_PF_LABEL', 'S', 'RG:', 'Legenda do segundo documento do cliente pessoa física', 'VoqMarn'),
  ('ERP_CULT_DOC01_PJ_LABEL', 'S', 'CNPJ:', 'Legenda do primeiro documento do cliente pessoa jurídica', 'VoqMarn'),
  ('ERP_CULT_DOC02_PJ_LABEL', 'S', 'IE:', 'Legenda do segundo documento do cliente pessoa jurídica', 'VoqMarn')
ON CONFLICT DO NOTHING;
