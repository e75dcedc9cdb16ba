-- The services the connector asks for the postal-code and CNPJ look-ups of the registers' cards
-- ({CEP} and {CNPJ} stand for the digits sent), how long it waits for them, and the file of the
-- certificate authorities it trusts instead of the system's. A database that already holds a
-- key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('CONECTOR_CEP_URL', 'S', 'https://viacep.com.br/ws/{CEP}/json/', 'ENDEREÇO DO SERVIÇO DE CONSULTA DE CEP ({CEP} = OS 8 DÍGITOS)', 'VoqMarn'),
  ('CONECTOR_CNPJ_URL', 'S', 'https://brasilapi.com.br/api/cnpj/v1/{CNPJ}', 'ENDEREÇO DO SERVIÇO DE CONSULTA DE CNPJ ({CNPJ} = OS 14 DÍGITOS)', 'VoqMarn'),
  ('CONECTOR_CONSULTA_TIMEOUT', 'N', '15', 'TEMPO MÁXIMO DAS CONSULTAS DE CEP E CNPJ, EM SEGUNDOS', 'VoqMarn'),
  ('CONECTOR_CONSULTA_CA', 'S', '', 'ARQUIVO DAS AUTORIDADES CERTIFICADORAS DAS CONSULTAS (VAZIO = AS DO SISTEMA)', 'VoqMarn')
ON CONFLICT DO NOTHING;
