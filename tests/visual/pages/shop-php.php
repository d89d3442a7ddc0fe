<?php
require_once 'inc/config.php';
$products = get_products($db, 'featured');
?>
<!DOCTYPE html>
<html lang="en">
<head>
  <meta charset="utf-8">
  <meta name="viewport" content="width=device-width, initial-scale=1">
  <title><?php echo htmlspecialchars($site_name); ?> &ndash; Shop</title>
  <link rel="stylesheet" href="/assets/shop.css">
</head>
<body class="shop <?php echo $body_class; ?>">
<?php include 'inc/header.php'; ?>
<main>
  <h1>Featured products</h1>
  <p class="intro">Hand-made ceramics from our studio in the hills. Every piece is
     glazed and fired on site.</p>
  <table class="products">
    <tr>
      <th>Item</th><th>Price</th><th>Stock</th>
    </tr>
    <?php foreach ($products as $p): ?>
    <tr>
      <td><a href="item.php?id=<?= $p['id'] ?>&amp;ref=featured"><?= $p['name'] ?></a></td>
      <td>&euro; <?= number_format($p['price'], 2) ?></td>
      <td><?php echo $p['stock'] > 0 ? 'yes' : 'no'; ?></td>
    </tr>
    <?php endforeach; ?>
  </table>
  <form action="cart.php" method="post" class="quick-order">
    <label for="sku">Order by number</label>
    <input type="text" name="sku" id="sku" size="8" required>
    <input type="number" name="qty" value="1" min="1">
    <input type="checkbox" name="gift" id="gift" checked> <label for="gift">Gift wrap</label>
    <button type="submit" disabled>Add</button>
  </form>
</main>
<?php include 'inc/footer.php'; ?>
</body>
</html>
