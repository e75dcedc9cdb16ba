-- What the NF-e module program reads to sign and send: the branch's A1 certificate and its
-- password, the NFC-e's CSC (the password and the token kept by the secret-setting routine,
-- never in clear), the certificate authorities of the authority's servers, the wait for an
-- answer and the way of sending. A database that already holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('NFE_CERT_A1_ARQUIVO', 'S', '', 'Arquivo do certificado digital A1 (PKCS#12, .pfx) da filial', 'VoqMarn'),
  ('NFE_CERT_A1_SENHA', 'S', '', 'Senha do certificado digital A1 (guardada cifrada)', 'VoqMarn'),
  ('NFE_CSC_ID', 'S', '', 'Identificador do CSC da NFC-e (código de segurança do contribuinte)', 'VoqMarn'),
  ('NFE_CSC_TOKEN', 'S', '', 'CSC da NFC-e (guardado cifrado)', 'VoqMarn'),
  ('NFE_WS_CA_ARQUIVO', 'S', '', 'Arquivo das autoridades certificadoras dos servidores da SEFAZ (vazio: as do sistema)', 'VoqMarn'),
  ('NFE_WS_TIMEOUT', 'N', '60', 'Tempo máximo de espera pela resposta da SEFAZ (segundos)', 'VoqMarn'),
  ('NFE_ENVIO_SINCRONO', 'S', '1', 'Envio da NF-e com resposta síncrona (1 = sim, 0 = por recibo)', 'VoqMarn'),
  ('NFE_WS_CONSULTAS_RECIBO', 'N', '3', 'Consultas ao recibo de um lote enviado por recibo antes de deixá-lo pendente', 'VoqMarn')
ON CONFLICT DO NOTHING;
