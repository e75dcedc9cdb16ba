-- What each component line of a production order still has to hold reserved: the line's
-- requirement less what posted consumption records took, split between the raw-material
-- warehouse and the work-in-process warehouse (what picking lists moved there and no posting
-- consumed yet). One row per line of the order, or only the line given.
CREATE OR REPLACE FUNCTION sp_clsOrdem_Producao_Item_Levantar_Pendencia(p_pror_pkey citext,
                                                                       p_poit_pkey citext)
RETURNS TABLE (poit_pkey citext, poit_prod_fkey citext, pror_mp_almx_fkey citext,
               pror_wip_almx_fkey citext, Empenhar_Almx_MP numeric, Empenhar_Almx_WIP numeric,
               Utilizado_Romaneio numeric)
LANGUAGE sql STABLE AS $$
  WITH line AS (
    SELECT i.poit_pkey, i.poit_prod_fkey, p.pror_mp_almx_fkey, p.pror_wip_almx_fkey,
           COALESCE(i.poit_qty_requisitado, 0) AS required,
           COALESCE((SELECT SUM(h.prhy_saldo_utilizado) FROM Production_Order_Moviment_History h
                      WHERE h.prhy_poit_fkey = i.poit_pkey AND h.prhy_baixa_kard_fkey IS NOT NULL),
                    0) AS consumed,
           COALESCE((SELECT SUM(k.pomhp_qtde) FROM Production_Order_Moviment_History_Picking k
                      JOIN Production_Order_Moviment_History h ON h.prhy_id = k.pomhp_prhy_id
                      WHERE h.prhy_poit_fkey = i.poit_pkey), 0) AS picked
      FROM Production_Order_Moviment_Itens i
      JOIN Production_Order p ON p.pror_pkey = i.poit_pror_fkey
     WHERE i.poit_pror_fkey = p_pror_pkey AND (p_poit_pkey IS NULL OR i.poit_pkey = p_poit_pkey)
  )
  SELECT poit_pkey, poit_prod_fkey, pror_mp_almx_fkey, pror_wip_almx_fkey,
         GREATEST(required - consumed, 0),
         GREATEST(LEAST(picked - consumed, required - consumed), 0),
         GREATEST(LEAST(picked - consumed, required - consumed), 0)
    FROM line
   ORDER BY poit_pkey;
$$;
