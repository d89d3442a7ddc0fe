// Colours every strong element once the page is read.
document.addEventListener('DOMContentLoaded', function () {
    var all = document.querySelectorAll('strong');
    for (var i = 0; i < all.length; ++i)
        all[i].style.color = 'rgb(160, 0, 0)';
});
