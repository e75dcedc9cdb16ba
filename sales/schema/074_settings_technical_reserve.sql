-- The bank account and the financial code through which a Quenda order's technical-reserve
-- receivable is settled against its discount payable. A database that already holds a key keeps
-- its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('VIVI_RT_CONTA_BANCO', 'S', '010001', 'Conta bancária da baixa da reserva técnica contra o desconto do pedido de venda', 'VoqMarn'),
  ('VIVI_RT_CODIGO_FINANCEIRO', 'S', '010005', 'Código financeiro da baixa da reserva técnica contra o desconto do pedido de venda', 'VoqMarn')
ON CONFLICT DO NOTHING;
