-- The receivables and payables reports the report selections offer out of the box: the titles
-- by due date, with their totals. An installation adds its own templates to the report list.
INSERT INTO VOQ_Report_List (rptl_nome_form, rptl_nome_rpt, rptl_desc_rpt, rptl_order) VALUES
  ('frmAccount_Report_Toreceive', 'Finance_Account_ToReceive_DateS.rpt',
   'Títulos a Receber por Vencimento', 1),
  ('frmAccount_Report_Topay', 'Finance_Account_Topay_DateS.rpt',
   'Títulos a Pagar por Vencimento', 1)
ON CONFLICT DO NOTHING;
