-- The rest of the purchase-order reports the report selection offers out of the box, after
-- the synthetic and analytic lists.
INSERT INTO VOQ_Report_List (rptl_nome_form, rptl_nome_rpt, rptl_desc_rpt, rptl_order)
VALUES ('frm_Buy_Report', 'Buyer_Buy_Order_Anal_Entrega.rpt', 'Pedidos de Compra - Analítico por Entrega', 3),
       ('frm_Buy_Report', 'Buyer_Buy_Order_Entregue_Anal.rpt', 'Pedidos de Compra Entregues - Analítico', 4),
       ('frm_Buy_Report', 'Buyer_Buy_Order_Anal_Desc.rpt', 'Pedidos de Compra - Analítico com Descontos', 5),
       ('frm_Buy_Report', 'Buyer_Buy_Order_Pendentes_Entrega.rpt', 'Pedidos de Compra Pendentes de Entrega', 6),
       ('frm_Buy_Report', 'Buyer_Buy_Order_Pendentes_Valor_Fornecedor.rpt',
        'Valor Pendente de Entrega por Fornecedor', 7),
       ('frm_Buy_Report', 'Buyer_Buy_Order_Pendentes_Valor_Forn_Doc.rpt',
        'Valor Pendente de Entrega por Fornecedor e Pedido', 8),
       ('frm_Buy_Report', 'Stock_Buyer_Doc_Origem_Anal.rpt', 'Pedidos de Compra por Documento de Origem', 9),
       ('frm_Buy_Report', 'Stock_Buyer_Doc_Origem_Anal_Tipr.rpt',
        'Pedidos de Compra por Documento de Origem e Tipo', 10),
       ('frm_Buy_Report', 'Stock_Buy_Order_Programacao_Atrasados.rpt', 'Programação de Entregas em Atraso', 11),
       ('frm_Buy_Report', 'Stock_Buy_Order_Programacao_Atrasados_Consig.rpt',
        'Programação de Entregas em Atraso - Consignação', 12)
ON CONFLICT DO NOTHING;
