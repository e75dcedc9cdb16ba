-- The stock position reports the stock report form offers out of the box. An installation
-- adds its own templates (and their preparations) to the report list.
INSERT INTO VOQ_Report_List (rptl_nome_form, rptl_nome_rpt, rptl_desc_rpt, rptl_order) VALUES
  ('frmStock_Report', 'Stock_Simple_Position.rpt', 'Posição de Estoque Simples', 1),
  ('frmStock_Report', 'Stock_Stock_Sell_Value_Avg.rpt',
   'Posição de Estoque Valorizada pelo Custo Médio', 2),
  ('frmStock_Report', 'Stock_Stock_Max_Min.rpt', 'Produtos Abaixo do Estoque Mínimo', 3),
  ('frmStock_Report', 'Product_Inventory_Sheet.rpt', 'Folha de Inventário', 4),
  ('frmStock_Report', 'Stock_Product_Balance_Retroative_Cust_Avg.rpt',
   'Balanço Retroativo com Custo Médio', 5),
  ('frmStock_Report', 'Stock_Necessidade_Compra.rpt', 'Necessidade de Compra', 6),
  ('frmStock_Report', 'Stock_Necessidade_Compra_Bruto_Interm.rpt',
   'Necessidade de Compra - Brutos x Intermediários', 7)
ON CONFLICT DO NOTHING;
