-- The Quenda firm's purchasing mailbox: the confirmation of a new order's delivery dates queues
-- there the items promised in less time than their supplier's lead time. A value already set
-- keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('QUENDA_EMAIL_COMPRAS', 'S', 'compras@quenda.com.br', 'CAIXA DE E-MAIL DO SETOR DE COMPRAS AVISADA DOS PRAZOS DE ENTREGA MENORES QUE OS DO FORNECEDOR', 'VoqMarn')
ON CONFLICT DO NOTHING;
