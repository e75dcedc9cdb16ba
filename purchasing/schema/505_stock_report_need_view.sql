-- The purchase need as the stock position reports read it, live: one row per stock row of a
-- stocked product (neither of the direct-sale family nor a service), with the free and
-- reserved stock, what is still on order (each item's quantity less what was delivered or
-- cancelled, of orders whose movement moves stock, into any warehouse) and the need up to the
-- maximum. What is in production is added by the reports' own preparation. Its first columns
-- are those of Report_Necessidade_Compra, in the same order; the product's nature and location
-- follow, for the reports' filters.
CREATE OR REPLACE VIEW VW_Necessidade_Compra AS
SELECT S.stoc_pkey, P.prod_pkey, P.prod_fact_fkey, P.prod_fal3_fkey, P.prod_bar__code,
       P.prod_desc, P.prod_type, LEFT(P.prod_prmo_fkey::text, 36)::varchar(36) AS prod_prmo_fkey,
       LEFT(P.prod_prco_fkey::text, 36)::varchar(36) AS prod_prco_fkey,
       COALESCE(S.stoc_actu_qty, 0)::numeric(28,10) AS stoc_actu_qty,
       COALESCE(S.stoc_lock_qty, 0)::numeric(28,10) AS stoc_lock_qty,
       o.qty::numeric(28,10) AS Encomendado,
       COALESCE(P.prod_min__qty, 0)::numeric(28,10) AS prod_min__qty,
       COALESCE(P.prod_max__qty, 0)::numeric(28,10) AS prod_max__qty,
       (COALESCE(P.prod_max__qty, 0) - (COALESCE(S.stoc_actu_qty, 0) + o.qty))::numeric(28,10)
         AS Necessidade,
       P.prod_unit AS Prod_Unit, P.prod_tipr_fkey, 0::numeric(28,10) AS em_producao,
       NULL::citext AS dist_preferencial_fkey, 0::numeric(28,10) AS Empenho_Indireto,
       0::numeric(28,10) AS em_quarentena, S.stoc_almx_fkey,
       COALESCE(P.prod_service, 0) AS prod_service, P.prod_localizacao
  FROM Stock S
  JOIN Product P ON P.prod_pkey = S.stoc_prod_fkey
  CROSS JOIN LATERAL (
    SELECT COALESCE(SUM(GREATEST(COALESCE(I.buoi_qty, 0) - COALESCE(I.buoi_deli_qty, 0)
                                 - COALESCE(I.buoi_canc_qty, 0), 0)), 0) AS qty
      FROM Buy_Order_Iten I
      JOIN Buy_Order B ON B.buyo_pkey = I.buoi_buyo_fkey
      JOIN Moviment_Type M ON M.moty_pkey = B.buyo_moty_fkey
     WHERE I.buoi_prod_fkey = P.prod_pkey AND M.moty_movi_esto = 1) o
 WHERE COALESCE(P.prod_fal3_fkey, '') <> '01999999' AND COALESCE(P.prod_service, 0) = 0;
