<?php $basket = get_basket(); ?>
<html>
<head><title>Your order</title></head>
<body>
<p class="<?php echo $theme; ?>">Items in your basket: <?= count($basket) ?></p>
<a href="<?php echo $checkout; ?>">Checkout</a>
<?php if ($member): ?>
<p>Members get free delivery on every order.</p>
<?php endif; ?>
<p>Questions? Ring the shop.</p>
</body>
</html>
