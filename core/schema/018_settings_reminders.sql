-- The switch of the main window's CRM reminders. A database that already holds the key keeps
-- its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('CRM_ALERT_DISABLE', 'N', '0', 'NÃO EXIBIR OS LEMBRETES DO CRM NA JANELA PRINCIPAL (1 = SIM)', 'VoqMarn')
ON CONFLICT DO NOTHING;
