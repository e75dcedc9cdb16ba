-- The quantity bought of a quotation request item: the purchase-order items that carry the
-- request's number, product by product.
CREATE INDEX IF NOT EXISTS buy_order_iten_request
  ON Buy_Order_Iten (buoi_sc_atendida, buoi_prod_fkey);
-- The supplier quotation browse's request of each quotation.
CREATE INDEX IF NOT EXISTS quotation_distributor_iten_quotation
  ON Quotation_Distributor_Iten (qdit_proq_id_atendido);
