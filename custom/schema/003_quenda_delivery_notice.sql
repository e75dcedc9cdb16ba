-- The Quenda firm's purchasing mailbox: the confirmation of a new order's delivery dates queues
-- there the items promised in less time than their supplier's lead time. A value already set
-- keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('QUENDA_EMAIL_COMPRAS', 'S', 'compras@quenda.com.br', 'Caixa de e-mail do setor de compras avisada dos prazos de entrega menores que os do fornecedor', 'VoqMarn')
ON CONFLICT DO NOTHING;
