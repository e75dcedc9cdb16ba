-- The CNAB parameters the connector reads for the banks whose boletos and files it makes:
-- Caixa's beneficiary code (SIGCB), our-number sequence and boleto texts, and each bank's
-- remittance file sequence; and the movement codes of their return files (FEBRABAN's in CNAB
-- 240, Daycoval's in CNAB 400; Sofisa's are read from Sicredi's rows), with those that settle.
INSERT INTO CNAB_Parameters (cnpa_pkey, cnpa_desc, cnpa_type_cnab, cnpa_bank_fkey) VALUES
  ('caixa_240_CodigoBeneficiario', 'Código Beneficiário', '240', '01104'),
  ('caixa_240_SequencialNossoNum', 'Sequencial Nosso Nº', '240', '01104'),
  ('caixa_240_Msg_Boleto_Corpo', 'Mensagem Boleto Corpo', '240', '01104'),
  ('caixa_240_JurosMoraPerc', 'Juros Mora Percentual ao Mês', '240', '01104'),
  ('caixa_240_MultaPercentual', 'Multa Percentual', '240', '01104'),
  ('caixa_240_SequencialRemessa', 'Sequencial Remessa', '240', '01104'),
  ('caixa_240_PrintBoletoLocal', 'Boleto Emitido pelo Sistema (S = sim)', '240', '01104'),
  ('sicoob_400_SequencialRemessa', 'Sequencial Remessa', '400', '01756'),
  ('sicredi_240_SequencialRemessa', 'Sequencial Remessa', '240', '01748'),
  ('sofisa_240_SequencialRemessa', 'Sequencial Remessa', '240', '01637'),
  ('Day_400_SequencialRemessa', 'Sequencial Remessa', '400', '01707')
ON CONFLICT DO NOTHING;
INSERT INTO Bank_ReturnValue (barv_pkey, barv_bank_fkey, barv_type_cnab, barv_code, barv_desc,
  barv_quit) VALUES
  ('0110424002', '01104', '240', '02', 'ENTRADA CONFIRMADA', false),
  ('0110424003', '01104', '240', '03', 'ENTRADA REJEITADA', false),
  ('0110424006', '01104', '240', '06', 'LIQUIDAÇÃO', true),
  ('0110424009', '01104', '240', '09', 'BAIXA', false),
  ('0110424017', '01104', '240', '17', 'LIQUIDAÇÃO APÓS BAIXA', true),
  ('0110424028', '01104', '240', '28', 'DÉBITO DE TARIFAS/CUSTAS', false),
  ('0175624002', '01756', '240', '02', 'ENTRADA CONFIRMADA', false),
  ('0175624003', '01756', '240', '03', 'ENTRADA REJEITADA', false),
  ('0175624006', '01756', '240', '06', 'LIQUIDAÇÃO', true),
  ('0175624009', '01756', '240', '09', 'BAIXA', false),
  ('0175624017', '01756', '240', '17', 'LIQUIDAÇÃO APÓS BAIXA', true),
  ('0175624028', '01756', '240', '28', 'DÉBITO DE TARIFAS/CUSTAS', false),
  ('0174824002', '01748', '240', '02', 'ENTRADA CONFIRMADA', false),
  ('0174824003', '01748', '240', '03', 'ENTRADA REJEITADA', false),
  ('0174824006', '01748', '240', '06', 'LIQUIDAÇÃO', true),
  ('0174824009', '01748', '240', '09', 'BAIXA', false),
  ('0174824017', '01748', '240', '17', 'LIQUIDAÇÃO APÓS BAIXA', true),
  ('0174824028', '01748', '240', '28', 'DÉBITO DE TARIFAS/CUSTAS', false),
  ('0170740002', '01707', '400', '02', 'ENTRADA CONFIRMADA', false),
  ('0170740003', '01707', '400', '03', 'ENTRADA REJEITADA', false),
  ('0170740006', '01707', '400', '06', 'LIQUIDAÇÃO NORMAL', true),
  ('0170740009', '01707', '400', '09', 'BAIXADO AUTOMATICAMENTE', false),
  ('0170740010', '01707', '400', '10', 'BAIXADO CONFORME INSTRUÇÕES', false),
  ('0170740015', '01707', '400', '15', 'LIQUIDAÇÃO EM CARTÓRIO', true),
  ('0170740017', '01707', '400', '17', 'LIQUIDAÇÃO APÓS BAIXA', true),
  ('0170740028', '01707', '400', '28', 'DÉBITO DE TARIFAS/CUSTAS', false)
ON CONFLICT DO NOTHING;
